// Numbering one device, joining it to a loop, and renumbering a list.
#include "plan/device/CNumberDeviceUtil.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/TextCase.h"
#include "plan/device/CNumberDeviceParam.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace device_numbering {

// The id only decides which store is used; the collection receives just the device, so
// device.identity has to belong to the same entity as id.
bool StoreDevice(const cad::ObjectId& id, const CDevice& device)
{
    if (CEntityUtil::IsKindOf(id, OstrelRDDevice::desc()))
        return OstrelDeviceCollection::SetDevice(device);
    // For anything but an OstrelRDDevice the data goes into the entity's XData and true is
    // returned; a false can come only from the collection above.
    CDeviceUtil::SetDeviceXDataById(id, device);
    return true;
}

// Replaces the device's links to the parent's loop by one at the end of
// the loop.
void JoinLoop(const CDevice& device, const CDeviceIdentity& parent, const std::wstring& loopName)
{
    CDeviceLink link;
    link.childDeviceIdentity = device.identity;
    link.parentDeviceIdentity = parent;
    link.parentSubDeviceName = loopName;
    // The order is taken before the old link is removed, so the device's own old link can still
    // count: with a highest order of 7 the new link gets 8, even if this device held the 7.
    link.sequence = static_cast<std::int16_t>(CDeviceUtil::GetMaxChildOrder(parent.ToString(), loopName) + 1);
    CFasUtil::RemoveLink(link);
    CFasUtil::AddLink(link);
}

void AddBlockNumberText(const cad::ObjectId& id, const std::wstring& text, const cad::Point3d& corner,
                        double dXOffset, double dYOffset, double dHeight, const std::wstring& layer,
                        double dWidthFactor, const cad::ObjectId& textStyleId)
{
    // The width factor needs a second step because Add takes none. The guard is released at the
    // end of the if, before ReplaceNumberText erases the block's previous text and records the new
    // one.
    const cad::ObjectId textId = CTextUtil::Add(corner, text.c_str(), dXOffset, dYOffset, dHeight, textStyleId, 0.0,
                                                layer.c_str(), cad::workingDatabase());
    if (cad::ObjectGuard<cad::Text> added(textId, cad::OpenMode::forWrite); added)
        added->setWidthFactor(dWidthFactor);
    CNumberDeviceUtil::ReplaceNumberText(id, textId);
}

// The centre of the number text beside the corner, the offsets measured
// from the corner to the text's near edges.
cad::Point3d NumberTextCentre(const cad::Point3d& corner, double dWidth, double dHeight, double dXOffset,
                              double dYOffset)
{
    // The sign of an offset picks the side and its size the gap. With corner.x 100 and a width of
    // 6, an offset of 2 gives 100 + (3 + 2) = 105, so the text starts at 102; an offset of -2
    // gives 95, so it ends at 98. Zero counts as positive and puts the text against the corner.
    const double x = dXOffset >= 0.0 ? corner.x + (dWidth / 2.0 + dXOffset)
                                     : corner.x - (dWidth / 2.0 + std::fabs(dXOffset));
    const double y = dYOffset >= 0.0 ? corner.y + (dHeight / 2.0 + dYOffset)
                                     : corner.y - (dHeight / 2.0 + std::fabs(dYOffset));
    return cad::Point3d(x, y, 0.0);
}

void ShowEntityNumberText(const cad::ObjectId& id, const std::wstring& text, const cad::Point3d& corner,
                          double dXOffset, double dYOffset, double dHeight, double dWidthFactor,
                          const cad::ObjectId& textStyleId)
{
    double dWidth = 0.0, dTextHeight = 0.0;
    // The text is measured first because the entity is given the centre of its number text, which
    // depends on the width and height the text really takes in this style, not just on dHeight.
    CTextUtil::GetTextHeightAndWidth(text.c_str(), dHeight, dWidthFactor, textStyleId, dWidth, dTextHeight);
    cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forWrite);
    if (!device)
        return;
    device->SetShowNumberText(true);
    device->SetTextStyle(textStyleId);
    device->SetTextHeight(dHeight);
    device->SetWidthFactor(dWidthFactor);
    device->SetNumberTextPoint(NumberTextCentre(corner, dWidth, dTextHeight, dXOffset, dYOffset));
}

// The inserted device takes the sample's text look and its number text
// goes to the default place.
void PlaceInsertedNumberText(const CDevice& device, const cad::ObjectId& sampleId)
{
    cad::ObjectGuard<OstrelRDDevice> entity(device.identity.GetObjectId(), cad::OpenMode::forWrite);
    if (!entity)
        return;
    // A null or unopenable sample leaves the entity's own text look as it is. The look is copied
    // before the default point is asked for, so that call already sees the final style, height and
    // width factor.
    if (const cad::ObjectGuard<OstrelRDDevice> sample(sampleId, cad::OpenMode::forRead); !sampleId.isNull() && sample) {
        entity->SetTextStyle(sample->GetTextStyle());
        entity->SetTextHeight(sample->GetTextHeight());
        entity->SetWidthFactor(sample->GetWidthFactor());
    }
    entity->SetNumberTextPoint(entity->GetDefaultLabelCenterPoint());
}

} // namespace device_numbering

// Accepts exactly two pieces around a comma and returns the second: "12,L1" gives L1, while "L1"
// or "a,b,c" is refused. The first piece is not looked at here, since callers pass the parent's
// identity separately. On false loopName is left untouched.
bool CNumberDeviceUtil::ParseLoopText(const std::wstring& loopText, std::wstring& loopName)
{
    if (cad::equalsNoCase(loopText, CNumberDeviceParam::kNoLoop))
        return false;
    std::vector<std::wstring> pieces;
    CStringUtil::Split(loopText, L",", pieces, true);
    if (pieces.size() != 2)
        return false;
    loopName = pieces[1];
    return true;
}

// Loop names are compared without regard to case. On failure the user is told on the command line
// that the device keeps its number but joins no loop, so a caller needs no message of its own.
bool CNumberDeviceUtil::CheckLoopParent(const CDeviceIdentity& parent, const std::wstring& loopName)
{
    std::vector<CDeviceLoop> loops;
    if (CFasUtil::GetDeviceLoops(parent, loops) &&
        std::any_of(loops.begin(), loops.end(),
                    [&](const CDeviceLoop& loop) { return cad::equalsNoCase(loop.name, loopName); }))
        return true;
    cad::print(L"\n当前图形中没有回路的父设备%s或它没有回路\"%s\", 设备编号后不加入回路.", parent.ToString().c_str(),
               loopName.c_str());
    return false;
}

// The old text is found through the handle recorded on the block, and a handle that no longer
// leads to an entity is skipped. With a null textId the old text is erased and the recorded handle
// is not rewritten.
void CNumberDeviceUtil::ReplaceNumberText(const cad::ObjectId& blockRefId, const cad::ObjectId& textId)
{
    cad::Handle oldHandle;
    if (CDeviceUtil::GetNumberTextHandleById(blockRefId, oldHandle)) {
        const cad::ObjectId oldId = cad::workingDatabase()->idOf(oldHandle);
        if (cad::ObjectGuard<cad::Entity> old(oldId, cad::OpenMode::forWrite); !oldId.isNull() && old)
            old->erase();
    }
    if (!textId.isNull())
        CDeviceUtil::SetNumberTextHandleById(blockRefId, textId.handle());
}

// Works in a fixed order: read, number, store, join the loop, show the text. False is returned
// only while reading or storing, before any link or text is touched; a loop that cannot be joined
// does not make the numbering fail.
bool CNumberDeviceUtil::NumberOneDevice(const cad::ObjectId& id, const std::wstring& prefix, int nDigitCount,
                                        const std::wstring& suffix, int nNumber, double dXOffset, double dYOffset,
                                        double dHeight, const std::wstring& layer, double dWidthFactor,
                                        const cad::ObjectId& textStyleId, const std::wstring& loopText,
                                        const CDeviceIdentity& parent)
{
    CDevice device;
    if (!ReadDevice(id, device))
        return false;
    device.number = CDeviceNumber(prefix, nNumber, nDigitCount, suffix);
    if (!device_numbering::StoreDevice(id, device))
        return false;
    // The parent is checked only if the loop text names a loop, so a run without a loop prints no
    // message about a missing parent.
    if (std::wstring loopName; ParseLoopText(loopText, loopName) && CheckLoopParent(parent, loopName))
        device_numbering::JoinLoop(device, parent, loopName);

    cad::Extents3d extents;
    CExtentUtil::GetExtent(id, extents);
    // The corner lies on the side the offsets point to. For a device spanning x 10 to 14, an
    // offset of 2 starts from 14 and one of -2 from 10, so the text lands outside the device
    // either way.
    const cad::Point3d corner(dXOffset < 0.0 ? extents.minPoint().x : extents.maxPoint().x,
                              dYOffset < 0.0 ? extents.minPoint().y : extents.maxPoint().y, 0.0);
    const std::wstring text = device.number.ToString();
    // An OstrelRDDevice shows its number itself, so the layer is not used for it; other entities
    // get a separate text entity on that layer.
    if (CEntityUtil::IsKindOf(id, OstrelRDDevice::desc()))
        device_numbering::ShowEntityNumberText(id, text, corner, dXOffset, dYOffset, dHeight, dWidthFactor,
                                               textStyleId);
    else
        device_numbering::AddBlockNumberText(id, text, corner, dXOffset, dYOffset, dHeight, layer, dWidthFactor,
                                             textStyleId);
    return true;
}

void CNumberDeviceUtil::RenumberList(std::vector<CDevice>& devices, bool bFromOne,
                                     const std::set<int>& insertedPositions, const cad::ObjectId& sampleId)
{
    // Each loop is ordered once, after every device on it has its new
    // number: ordering after each device would read the whole drawing
    // again for every device and end in the same order.
    LoopSet loops;
    RenumberDevices(devices, bFromOne, insertedPositions, sampleId, loops);
    ReorderLoops(loops);
}

// Numbers the devices in list order and collects the loops they hang on, without ordering them;
// RenumberList does that afterwards. Only the number is replaced, so each device keeps its own
// prefix, digit count and suffix.
void CNumberDeviceUtil::RenumberDevices(std::vector<CDevice>& devices, bool bFromOne,
                                        const std::set<int>& insertedPositions, const cad::ObjectId& sampleId,
                                        LoopSet& loops)
{
    if (devices.empty())
        return;
    // Read before the loop overwrites the front device. If the front has number 5, three devices
    // become 5, 6 and 7, or 1, 2 and 3 with bFromOne; gaps and duplicates in the old numbers
    // vanish.
    const int nFirst = bFromOne ? 1 : devices.front().number.number;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        CDevice& device = devices[i];
        device.number.number = nFirst + static_cast<int>(i);
        const bool bStored = OstrelDeviceCollection::SetDevice(device);
        // Positions are zero-based indexes into the list, not device numbers. The text is placed
        // whether or not the store succeeded.
        if (insertedPositions.count(static_cast<int>(i)))
            device_numbering::PlaceInsertedNumberText(device, sampleId);
        // A device whose new number was not stored adds no loops of its own, though a loop is
        // still ordered if another device on it was stored.
        if (!bStored)
            continue;
        // The key folds case in both the parent's identity and the loop name, so links to "L1" and
        // "l1" of one parent count as one loop.
        for (const CDeviceLink& link : device.deviceLinks)
            if (!link.HasNoParent())
                loops.emplace(std::make_pair(cad::foldCase(link.parentDeviceIdentity.ToString()),
                                             cad::foldCase(link.parentSubDeviceName)),
                              link);
    }
}

void CNumberDeviceUtil::ReorderLoops(const LoopSet& loops)
{
    // The names come from the stored link because those in the key are case-folded.
    for (const auto& [key, link] : loops)
        CDeviceUtil::ReorderLoopByNumber(link.parentDeviceIdentity, link.parentSubDeviceName);
}

// The answer comes back in bFromOne, while the return value is whatever GetYesNo reports; callers
// have to look at both.
bool CNumberDeviceUtil::AskRenumberFromOne(bool& bFromOne)
{
    return CGetInputUtil::GetYesNo(
        L"\n当前编号不是从1开始的,是否从1重新编号(重新从1编号[Y]/维持现有的顺序号[N])", false, bFromOne);
}
