// CSystemDrawingUtil: devices picked from a list, their symbols or named
// boxes, and their number texts.
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CTitledBoxBlock.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CLabelUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "appcommon/projectdb/CDeviceLink.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/PostDrawn.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>

namespace {

// The one device type for which GetFallbackBlockDefId supplies a symbol.
constexpr int kVideoOpticalTransceiverType = 2005;
const wchar_t* const kVideoOpticalTransceiverBlock = L"视频光端机";
constexpr double kSubstituteBoxBand = 0.1;
constexpr double kSubstituteBoxWidthFactor = 0.7;
// The gap between symbol and number as a multiple of the text height: a text height of 3 gives a
// gap of 0.6.
constexpr double kNumberGapPerTextHeight = 0.2;

// Copies the matching devices in their original order and leaves the input as it is. All the
// filters below differ only in the condition they pass.
std::vector<CDevice> DevicesWhere(const std::vector<CDevice>& devices, const auto& keep)
{
    std::vector<CDevice> picked;
    std::copy_if(devices.begin(), devices.end(), std::back_inserter(picked), keep);
    return picked;
}

bool IsUsableBlockDef(const cad::ObjectId& id)
{
    // The null and erased checks come before the class is asked for, and the class pointer is
    // tested before it is used. The last condition rejects ids of live objects that are not block
    // definitions, such as a block reference.
    return !id.isNull() && !id.isErased() && id.objectClass() &&
           id.objectClass()->isDerivedFrom(cad::BlockTableRecord::desc());
}

// A reference of the definition centred on the point, in the colour.
cad::BlockReference* DrawCentredBlock(CDrawingPen& pen, const cad::ObjectId& blkDefId, const cad::Point3d& pt,
                                      const std::wstring& strLayer, int nColor)
{
    // Without a usable definition nothing is given to the pen and the caller gets null.
    if (!IsUsableBlockDef(blkDefId))
        return nullptr;
    cad::BlockReference* reference = pen.Block(blkDefId, pt, 1.0, strLayer);
    // The base point of a definition need not be its middle, so inserting at pt alone could leave
    // the symbol off centre. The second step moves its centre onto the point.
    CBlockUtil::SetCenterPoint(reference, pt);
    reference->setColorIndex(static_cast<std::uint16_t>(nColor), true);
    return reference;
}

// The box that stands for a device without a symbol, as wide as its name.
cad::BlockReference* DrawNamedBox(CDrawingPen& pen, const cad::Point3d& pt, const CDevice& device,
                                  const std::wstring& strLayer, int nColor, const CSysDwgLineLabel& label)
{
    // The width starts at one text height, which is what a device without a name keeps. Its box is
    // then a square, since the height passed on below is the text height too.
    double width = label.m_dTextHeight, height = 0.0;
    // Only the measured width is used. The measured height is just the second output the call
    // needs.
    if (!device.Name.empty())
        CTextUtil::GetTextHeightAndWidth(device.Name.c_str(), label.m_dTextHeight, label.m_dWidthFactor,
                                         label.m_textStyleId, width, height);
    // Reported for each box drawn in place of a symbol, so one run can print the same name several
    // times.
    cad::printToCommandLine(cad::format(L"\n不存在[%s]的图块,暂时自建图块代替", device.Name.c_str()));
    return CSystemDrawingUtil::DrawSubstituteBlock(pen, pt, width, label.m_dTextHeight, device.Name,
                                                   label.m_dTextHeight, true, label.m_textStyleId, strLayer, nColor);
}

// Tries three sources in turn: the definition of the device entity itself, the fallback symbol for
// its type, and finally a box with its name.
cad::BlockReference* DrawDeviceEntityBlock(CDrawingPen& pen, const cad::Point3d& pt, const CDeviceIdentity& identity,
                                           const std::wstring& strLayer, int nColor, const CSysDwgLineLabel& label)
{
    cad::ObjectId blkDefId = OstrelRDDevice::GetBlkDefId(identity.GetObjectId());
    if (!IsUsableBlockDef(blkDefId)) {
        // The device data is fetched only when the entity gives no usable definition, since only
        // the fallback and the named box need it.
        const CDevice device = identity.GetDevice();
        blkDefId = CSystemDrawingUtil::GetFallbackBlockDefId(device.DeviceTypeID);
        // A null id means there is no fallback for this type. An id that is not null but still
        // unusable is caught in DrawCentredBlock, which then returns null instead of drawing a
        // box.
        if (blkDefId.isNull())
            return DrawNamedBox(pen, pt, device, strLayer, nColor, label);
    }
    return DrawCentredBlock(pen, blkDefId, pt, strLayer, nColor);
}

// The device's number beside the extents of its symbol; none for an empty
// number, nor beside a symbol without extents (a reference that could not
// be read), where it would land far outside the drawing.
cad::Text* DrawNumberBeside(CDrawingPen& pen, const CDevice& device, const cad::Extents3d& extents,
                            const CSysDwgLineLabel& label, int nPosition)
{
    const std::wstring number = device.GetNumber();
    if (number.empty() || extents.isEmpty())
        return nullptr;
    cad::Text* text = CLabelUtil::NewLabelBesideExtents(extents, number, nPosition,
                                                        kNumberGapPerTextHeight * label.m_dTextHeight,
                                                        label.m_dTextHeight, label.m_dWidthFactor,
                                                        label.m_textStyleId, label.m_nColor);
    pen.Add(text, label.m_strLayer);
    return text;
}

} // namespace

std::vector<CDevice> CSystemDrawingUtil::GetDevicesOfType(const std::vector<CDevice>& devices, int nDeviceType)
{
    return DevicesWhere(devices, [&](const CDevice& d) { return d.DeviceTypeID == nDeviceType; });
}

// With bTopOnly false the link condition is short-circuited and the result equals that of
// GetDevicesOfType.
std::vector<CDevice> CSystemDrawingUtil::FilterDevicesOfType(const std::vector<CDevice>& devices, int nDeviceType,
                                                             bool bTopOnly)
{
    return DevicesWhere(devices, [&](const CDevice& d) {
        return d.DeviceTypeID == nDeviceType && (!bTopOnly || d.HasLinkWithoutParent());
    });
}

void CSystemDrawingUtil::GetDevicesOfSubSystem(const std::vector<CDevice>& devices, int nSubSystem,
                                               std::vector<CDevice>& result)
{
    // The filtered list is complete before it is assigned, so earlier content of result is
    // replaced and not extended.
    result = DevicesWhere(devices, [&](const CDevice& d) { return d.SubSystemID == nSubSystem; });
}

std::vector<CDevice> CSystemDrawingUtil::GetRootDevices(const std::vector<CDevice>& devices)
{
    return DevicesWhere(devices, [](const CDevice& d) {
        // all_of is true for an empty range, so a device without any links counts as a root. A
        // single link with a parent is enough to exclude a device, however many others have none.
        return std::all_of(d.deviceLinks.begin(), d.deviceLinks.end(),
                           [](const CDeviceLink& link) { return link.HasNoParent(); });
    });
}

// Follows the links of the device up to their parents and keeps the parents of the wanted type.
// The result follows the order of the links, and a parent reached through two links is listed
// twice.
std::vector<CDeviceIdentity> CSystemDrawingUtil::GetParentIdentitiesOfType(const CDeviceIdentity& identity,
                                                                           int nDeviceType)
{
    std::vector<CDeviceLink> links;
    CFasUtil::GetDeviceLinks(identity, links);
    std::vector<CDeviceIdentity> parents;
    for (const CDeviceLink& link : links) {
        // Declared inside the loop so that each lookup starts from a fresh device and sees nothing
        // of the previous parent.
        CDevice parent;
        // The type is compared only after a successful lookup, so links whose parent cannot be
        // found are skipped.
        if (OstrelDeviceCollection::GetDeviceByIdentity(link.parentDeviceIdentity, parent) &&
            parent.DeviceTypeID == nDeviceType)
            parents.push_back(link.parentDeviceIdentity);
    }
    return parents;
}

// Measures only the first device and takes its height for the whole list. An empty list gives 0.
double CSystemDrawingUtil::GetFirstDeviceHeight(const std::vector<CDevice>& devices)
{
    double width = 0.0, height = 0.0;
    if (!devices.empty())
        CExtentUtil::GetExtent(devices.front().identity.GetObjectId(), width, height);
    return height;
}

void CSystemDrawingUtil::GetBlockSize(const cad::ObjectId& blkDefId, double dScale, double& dWidth, double& dHeight)
{
    cad::Extents3d extents;
    CBlockUtil::GetBlkDefExtent(blkDefId, extents);
    // Empty extents have no meaningful corners to subtract, so both sizes become 0 in that case.
    // Otherwise the scale applies to both: extents of 4 by 3 with dScale 2 give 8 by 6.
    dWidth = extents.isEmpty() ? 0.0 : CExtentUtil::GetWidth(extents) * dScale;
    dHeight = extents.isEmpty() ? 0.0 : CExtentUtil::GetHeight(extents) * dScale;
}

cad::ObjectId CSystemDrawingUtil::InsertDeviceBlock(const cad::Point3d& pt, const CDeviceIdentity& identity,
                                                    const std::wstring& strLayer, int nColor,
                                                    const CSysDwgLineLabel& label)
{
    return PostDrawn(
        [&](CDrawingPen& pen) { return DrawDeviceBlock(pen, pt, identity, strLayer, nColor, label); });
}

// Chooses by the class of the device's entity: an OstrelRDDevice goes the way of its own symbol,
// anything else gets the named box directly.
cad::BlockReference* CSystemDrawingUtil::DrawDeviceBlock(CDrawingPen& pen, const cad::Point3d& pt,
                                                         const CDeviceIdentity& identity, const std::wstring& strLayer,
                                                         int nColor, const CSysDwgLineLabel& label)
{
    const cad::ObjectId entityId = identity.GetObjectId();
    // An id that leads to no object may have no class, so the pointer is tested first. Such a
    // device ends up as a named box as well.
    if (entityId.objectClass() && entityId.objectClass()->isDerivedFrom(OstrelRDDevice::desc()))
        return DrawDeviceEntityBlock(pen, pt, identity, strLayer, nColor, label);
    return DrawNamedBox(pen, pt, identity.GetDevice(), strLayer, nColor, label);
}

// Skips the class check of InsertDeviceBlock and always starts with the symbol of the entity. If
// that gives no usable definition, the fallback symbol and the named box still follow.
cad::ObjectId CSystemDrawingUtil::InsertDeviceEntityBlock(const cad::Point3d& pt, const CDeviceIdentity& identity,
                                                          const std::wstring& strLayer, int nColor,
                                                          const CSysDwgLineLabel& label)
{
    return PostDrawn(
        [&](CDrawingPen& pen) { return DrawDeviceEntityBlock(pen, pt, identity, strLayer, nColor, label); });
}

cad::ObjectId CSystemDrawingUtil::GetFallbackBlockDefId(int nDeviceType)
{
    // The null id tells DrawDeviceEntityBlock to draw the named box.
    if (nDeviceType != kVideoOpticalTransceiverType)
        return cad::ObjectId();
    const std::wstring file = CAppDirectoryUtility::GetBlockDirectory() + L"视频监控/视频光端机.dwg";
    // The definition is brought into the working database, so the returned id is only of use to
    // references drawn there.
    return CBlockUtil::InsertDwgBlockDef(file, kVideoOpticalTransceiverBlock, false, cad::workingDatabase());
}

cad::ObjectId CSystemDrawingUtil::InsertSubstituteBlock(const cad::Point3d& pt, double dWidth, double dHeight,
                                                        const std::wstring& strText, double dTextHeight,
                                                        bool bHorizontalText, const cad::ObjectId& textStyleId,
                                                        const std::wstring& strLayer, int nColor)
{
    return PostDrawn([&](CDrawingPen& pen) {
        return DrawSubstituteBlock(pen, pt, dWidth, dHeight, strText, dTextHeight, bHorizontalText, textStyleId,
                                   strLayer, nColor);
    });
}

cad::BlockReference* CSystemDrawingUtil::DrawSubstituteBlock(CDrawingPen& pen, const cad::Point3d& pt, double dWidth,
                                                             double dHeight, const std::wstring& strText,
                                                             double dTextHeight, bool bHorizontalText,
                                                             const cad::ObjectId& textStyleId,
                                                             const std::wstring& strLayer, int nColor)
{
    // Fills in the working database. DrawNamedBox and InsertSubstituteBlock come through here; a
    // caller drawing into another database has to use the overload with pDb.
    return DrawSubstituteBlock(pen, pt, dWidth, dHeight, strText, dTextHeight, bHorizontalText, textStyleId, strLayer,
                               nColor, cad::workingDatabase());
}

// Creates the box as a block definition in pDb and then draws a reference to it. A reference can
// only point to a definition in its own database, so pen and pDb have to belong to the same one.
cad::BlockReference* CSystemDrawingUtil::DrawSubstituteBlock(CDrawingPen& pen, const cad::Point3d& pt, double dWidth,
                                                             double dHeight, const std::wstring& strText,
                                                             double dTextHeight, bool bHorizontalText,
                                                             const cad::ObjectId& textStyleId,
                                                             const std::wstring& strLayer, int nColor,
                                                             cad::Database* pDb)
{
    const cad::ObjectId boxId =
        CTitledBoxBlock::Create(dWidth, dHeight, kSubstituteBoxBand, strText, dTextHeight, bHorizontalText,
                                kSubstituteBoxWidthFactor, textStyleId, 0.0, true, pDb);
    // If the box could not be created, nothing is drawn and the caller gets null.
    return boxId.isNull() ? nullptr : DrawCentredBlock(pen, boxId, pt, strLayer, nColor);
}

// Takes the extents from the reference itself, so it works for a symbol just drawn with the same
// pen. AddDeviceNumberText does the same for a symbol known only by its id.
cad::Text* CSystemDrawingUtil::DrawDeviceNumberText(CDrawingPen& pen, const CDevice& device,
                                                    const cad::BlockReference* pBlkRef, const CSysDwgLineLabel& label,
                                                    int nPosition)
{
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(pBlkRef, extents);
    return DrawNumberBeside(pen, device, extents, label, nPosition);
}

cad::BlockReference* CSystemDrawingUtil::DrawDeviceWithNumber(CDrawingPen& pen, const cad::Point3d& pt,
                                                              const CDeviceIdentity& identity,
                                                              const std::wstring& strLayer, int nColor,
                                                              const CSysDwgLineLabel& label, int nPosition)
{
    // The symbol has to be drawn first because the number is placed against its extents. The
    // reference is returned even when no number was drawn, for instance because the device has
    // none.
    cad::BlockReference* reference = DrawDeviceBlock(pen, pt, identity, strLayer, nColor, label);
    DrawDeviceNumberText(pen, identity.GetDevice(), reference, label, nPosition);
    return reference;
}

cad::ObjectId CSystemDrawingUtil::AddDeviceNumberText(const CDevice& device, const cad::ObjectId& blkRefId,
                                                      const CSysDwgLineLabel& label, int nPosition)
{
    cad::Extents3d extents;
    // Measured before the pen is opened; the lambda only places the text beside extents that are
    // already known.
    CBlockUtil::GetBlkRefExtent(blkRefId, extents);
    return PostDrawn([&](CDrawingPen& pen) { return DrawNumberBeside(pen, device, extents, label, nPosition); });
}

cad::ObjectId CSystemDrawingUtil::AddIdentityNumberText(const CDeviceIdentity& identity,
                                                        const cad::ObjectId& blkRefId, const CSysDwgLineLabel& label,
                                                        int nPosition)
{
    return AddDeviceNumberText(identity.GetDevice(), blkRefId, label, nPosition);
}

cad::ObjectId CSystemDrawingUtil::InsertDeviceWithNumber(const cad::Point3d& pt, const CDeviceIdentity& identity,
                                                         const std::wstring& strLayer, int nColor,
                                                         const CSysDwgLineLabel& label, int nPosition)
{
    // The block is posted in a step of its own, because the number text finds it through its id.
    // DrawDeviceWithNumber does both with one pen and needs no id.
    const cad::ObjectId blkRefId = InsertDeviceBlock(pt, identity, strLayer, nColor, label);
    // The id of the number text is not kept; the caller only learns that of the symbol.
    AddIdentityNumberText(identity, blkRefId, label, nPosition);
    return blkRefId;
}
