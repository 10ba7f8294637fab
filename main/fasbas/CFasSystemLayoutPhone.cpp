// The fire-telephone tree of the FAS system drawing: the probe reference of
// the telephone address module, the depth-first list and its drawing.
#include "main/fasbas/CFasSystemLayout.h"

#include "main/topology/CStationModel.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "entities/device/OstrelCable.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Entity.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace {

constexpr int kFasPhoneCableColor = 4;
// Height of the lowest telephone loop above the host box, whatever the number of loops.
constexpr double kFasPhoneRise = 3085;
constexpr double kFasPhoneLoopPitch = 1128;
constexpr double kFasPhoneChildPitch = 3096;
constexpr double kFasPhoneDevicePitch = 850;

// Inserts, directly after each item of the level, the items that make gives
// it, keeping their order.
template <class MakeItems>
void InsertBelowEach(std::vector<CFasSysDwgItem>& list, int nLevel, MakeItems makeItems)
{
    // The result is built in a second list because inserting into the one being walked would
    // invalidate the iteration. It also means that newly added items are not expanded in the same
    // pass.
    std::vector<CFasSysDwgItem> result;
    for (const CFasSysDwgItem& item : list) {
        result.push_back(item);
        if (item.Level == nLevel)
            for (CFasSysDwgItem& below : makeItems(item))
                result.push_back(std::move(below));
    }
    list = std::move(result);
}

void AddPhoneCable(CDrawingPen& pen, const cad::Point3d& from, const cad::Point3d& to)
{
    auto* cable = new OstrelCable(from, to);
    cable->setColorIndex(kFasPhoneCableColor);
    pen.Add(cable, CFasSystemLayout::kLayer);
}

} // namespace

// Puts one reference of the telephone module's block into the working database, so that the
// telephone loops have an object whose definition can be copied. Call it before BuildPhoneList,
// which takes the handle, and keep the probe until DrawPhoneTree is done, since InsertItemBlock
// opens it. Without a catalogue entry or a block definition, no probe is inserted.
void CFasSystemLayout::InsertPhoneModuleProbe()
{
    std::vector<CDevice> catalogue;
    CDeviceDbUtil::GetDevices(false, false, 0, catalogue);
    // The search runs backwards, so the last catalogue entry of this type wins if there are
    // several.
    const auto found = std::find_if(catalogue.rbegin(), catalogue.rend(),
                                    [](const CDevice& device) { return device.DeviceTypeID == kPhoneModuleType; });
    if (found == catalogue.rend())
        return;
    // The block file is named after the device id alone: id 57 gives 57.dwg. The definition's name
    // joins the device name and the id.
    const std::wstring file = CAppDirectoryUtility::GetDeviceBlockDirectory() + std::to_wstring(found->DeviceID) + L".dwg";
    const cad::ObjectId definition = CBlockUtil::InsertDwgBlockDef(
        file, found->Name + L"_" + std::to_wstring(found->DeviceID), false, cad::workingDatabase());
    if (!definition.isNull())
        m_probeId = CBlockUtil::InsertBlockRef(definition, cad::Point3d(), 0.0, L"0");
}

// Removes the helper reference once the tree is drawn. The id is reset even if the object could
// not be opened, so a later BuildPhoneList sees that there is no probe.
void CFasSystemLayout::ErasePhoneModuleProbe()
{
    cad::ObjectGuard<cad::Entity> probe(m_probeId, cad::OpenMode::forWrite);
    if (probe)
        probe->erase();
    m_probeId = cad::ObjectId();
}

// Fills m_xfdhDevices depth first: the host, then each child followed by its loops, each loop
// followed by its devices. Two or more hosts give an empty list and false; no host gives an empty
// list but true. The listing is added to the report in every case.
bool CFasSystemLayout::BuildPhoneList(const std::vector<CDevice>& devices, std::vector<std::wstring>& report)
{
    m_xfdhDevices.clear();
    for (const CDevice& host : devices) {
        if (host.DeviceTypeID != kPhoneHostType)
            continue;
        CFasSysDwgItem item;
        item.Name = host.Name;
        item.Label = host.GetNumber();
        item.Identity = host.identity;
        m_xfdhDevices.push_back(item);
    }
    // Taken now because the list grows below and its size then no longer tells the number of
    // hosts.
    const bool bOneHostAtMost = m_xfdhDevices.size() <= 1;
    if (!bOneHostAtMost)
        m_xfdhDevices.clear();
    // Fetches the children on one loop, merges them by number as the setting asks and stamps the
    // level, on which the next pass and DrawPhoneTree rely.
    const auto merged = [&](const CDeviceIdentity& parent, const std::wstring& loopName, int nLevel) {
        std::vector<CDevice> children;
        ChildrenOn(devices, parent, loopName, children);
        std::vector<CFasSysDwgItem> items;
        MergeDevicesByNumber(children, m_setting.bMerge, items, report);
        for (CFasSysDwgItem& item : items)
            item.Level = nLevel;
        return items;
    };
    if (m_xfdhDevices.size() == 1) {
        // The three passes must run in this order, since each one expands the level added by the
        // one before.
        InsertBelowEach(m_xfdhDevices, 0, [&](const CFasSysDwgItem& host) { return merged(host.Identity, L"", 1); });
        InsertBelowEach(m_xfdhDevices, 1, [this](const CFasSysDwgItem& child) {
            std::vector<CFasSysDwgItem> loops;
            // A child that the model does not know simply gets no loops.
            const CDevice* device = m_model.FindDevice(child.Identity);
            for (const CDeviceLoop& loop : device ? device->subDevices : std::vector<CDeviceLoop>())
                if (cad::equalsNoCase(loop.type, L"HK")) {
                    CFasSysDwgItem item;
                    item.Level = 2;
                    item.Label = loop.name;
                    item.Identity = loop.deviceIdentity;
                    loops.push_back(item);
                }
            return loops;
        });
        InsertBelowEach(m_xfdhDevices, 2,
                        [&](const CFasSysDwgItem& loop) { return merged(loop.Identity, loop.Label, 3); });
    }
    // Every telephone loop shows the telephone module's block.
    const CDeviceIdentity probe =
        m_probeId.isNull() ? CDeviceIdentity() : CDeviceIdentity(m_probeId.handle().toString(), 1);
    // This has to wait until the third pass is over, because that pass finds the devices through
    // the loop's own Identity. Only level 2 is changed; hosts, children and devices keep theirs.
    for (CFasSysDwgItem& item : m_xfdhDevices)
        if (item.Level == 2)
            item.Identity = probe;
    report.push_back(cad::format(L"\n打印m_xfdhDevices的内容(共%d个元素).", static_cast<int>(m_xfdhDevices.size())));
    for (std::size_t i = 0; i < m_xfdhDevices.size(); ++i) {
        const CFasSysDwgItem& item = m_xfdhDevices[i];
        report.push_back(cad::format(L"\n(%d)Level:%d, Number:%s, Handle:%s", static_cast<int>(i + 1), item.Level,
                                     item.Label.c_str(), item.Identity.GetEntityHandle().c_str()));
    }
    return bOneHostAtMost;
}

// Draws the list made by BuildPhoneList above the H box: a trunk to the right with the children on
// it, loops hanging below each child and devices to the right of each loop. It relies on the
// depth-first order, because an item is placed from the last child or loop seen. The level 0 host
// matches no branch; DrawTopRow has drawn its box.
void CFasSystemLayout::DrawPhoneTree(CDrawingPen& pen) const
{
    // The largest number of loops under a single child sets the trunk's height, so the count
    // restarts at each child.
    int nMostLoops = 0, nLoops = 0;
    for (const CFasSysDwgItem& item : m_xfdhDevices) {
        if (item.Level == 1)
            nLoops = 0;
        else if (item.Level == 2)
            nMostLoops = std::max(nMostLoops, ++nLoops);
    }
    const cad::Point3d top = m_phoneHostBox.Corner(0.5, 1);
    // With at most two loops the trunk lies 3085 + 2 * 1128 = 5341 above the box. The second loop
    // hangs 2256 below it, back at 3085.
    cad::Point3d cursor(top.x, top.y + kFasPhoneRise + kFasPhoneLoopPitch * nMostLoops, 0.0);
    AddPhoneCable(pen, top, cursor);
    double dWidest = 0.0, dRun = 0.0;
    int nLoop = 0, nDevice = 0;
    cad::Point3d loopAt;
    for (const CFasSysDwgItem& item : m_xfdhDevices) {
        if (item.Level == 1) {
            const cad::Point3d at(cursor.x + std::max(dWidest, kFasPhoneChildPitch), cursor.y, 0.0);
            AddPhoneCable(pen, cursor, at);
            InsertItemBlock(item, at, pen);
            // The trunk continues from this child, and its loops hang from the same x.
            cursor = at;
            nLoop = 0;
            dWidest = std::max(dWidest, dRun);
            dRun = 0.0;
        } else if (item.Level == 2) {
            loopAt = {cursor.x, cursor.y - (nLoop + 1) * kFasPhoneLoopPitch, 0.0};
            // Each piece starts where the previous loop was placed: the first goes from 0 to 1128
            // below the trunk, the second from 1128 to 2256.
            AddPhoneCable(pen, {cursor.x, cursor.y - nLoop * kFasPhoneLoopPitch, 0.0}, loopAt);
            InsertItemBlock(item, loopAt, pen);
            ++nLoop;
            nDevice = 0;
            dWidest = std::max(dWidest, dRun);
            dRun = 0.0;
        } else if (item.Level == 3) {
            // The first device stands one pitch right of its loop, and each cable piece starts at
            // the device before it.
            const cad::Point3d at(loopAt.x + (nDevice + 1) * kFasPhoneDevicePitch, loopAt.y, 0.0);
            AddPhoneCable(pen, {loopAt.x + nDevice * kFasPhoneDevicePitch, loopAt.y, 0.0}, at);
            InsertItemBlock(item, at, pen);
            ++nDevice;
            // Length of the current loop's row of devices; three of them give 2550.
            dRun += kFasPhoneDevicePitch;
        }
    }
}
