/*
 * Sorts a station's devices by role, condenses each loop's devices into items and steers the
 * drawing of boxes, loops and feeds. Loop items are built first, since the box widths and the
 * capacity check read them from a map keyed by controller and loop. Boxes come next, because the
 * loops and feeds look up their box by the position of the device in its role's list. A second map
 * ties device identities to the entities drawn for them.
 */
#include "main/fasbas/CFasSystemLayout.h"

#include "main/topology/CStationModel.h"

#include "appcommon/CDeviceChildIndex.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CMkUtil.h"
#include "common/base/CStringUtil.h"
#include "entities/device/OstrelDeviceCollection.h"

#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace {

// Capacity of a loop and of a FACP, with a tenth kept in reserve.
constexpr long long kFasLoopPointLimit = 200;
constexpr long long kFasLoopIoLimit = 100;
constexpr long long kFasFacpPointLimit = 3200;
constexpr long long kFasFacpIoLimit = 1600;

// ceil(n x 1.1), exactly.
long long WithReserve(long long n) { return (n * 11 + 9) / 10; }

// The reserve is added before comparing: 181 points become 200 and fit a loop's limit of 200, 182
// become 201 and do not. Reaching either limit exactly is still allowed.
bool OverLimit(long long nPoints, long long nIos, long long nPointLimit, long long nIoLimit,
               std::vector<std::wstring>& report)
{
    if (WithReserve(nPoints) > nPointLimit || WithReserve(nIos) > nIoLimit) {
        report.emplace_back(L"\n已经超限!");
        return true;
    }
    return false;
}

// Gives LoopItems something lasting to refer to when a loop has no stored items.
const std::vector<CFasSysDwgItem> kNoFasItems;

} // namespace

// Controllers and linkage power boxes are collected in the model's order. The 24 V supply and the
// telephone host are single slots, where a later device of the type replaces an earlier one.
CFasSystemLayout::CFasSystemLayout(const CStationModel& model, const Setting& setting, CGcslCatalogRun& catalog)
    : m_model(model), m_setting(setting), m_catalog(catalog), m_childIndex(std::make_unique<CDeviceChildIndex>(model.GetDevices()))
{
    for (const CDevice& device : model.GetDevices()) {
        switch (device.DeviceTypeID) {
        case kFacpType: m_facps.push_back(device); break;
        case kLinkagePowerType: m_linkagePowerBoxes.push_back(device); break;
        case kSupply24VType: m_supply24V = device; break;
        case kPhoneHostType: m_phoneHost = device; break;
        default: break;
        }
    }
}

CFasSystemLayout::~CFasSystemLayout() = default;

void CFasSystemLayout::DrawBoxes(const cad::Point3d& ptInsert, const std::vector<double>& facpWidths,
                                 CDrawingPen& pen)
{
    // The resize below also drops widths beyond the number of controllers, leaving exactly one per
    // controller.
    m_facpWidths = facpWidths;
    // A FACP without a width given gets the narrowest box.
    m_facpWidths.resize(m_facps.size(), kMinFacpBoxWidth);
    DrawTopRow(ptInsert, pen);
    DrawSwitchBoxes(ptInsert, pen);
}

void CFasSystemLayout::DrawFacpLoops(const CDevice& facp, CDrawingPen& pen)
{
    // Controllers and boxes are matched by index; the second bound makes the call do nothing while
    // no boxes are drawn.
    for (std::size_t i = 0; i < m_facps.size() && i < m_facpBoxes.size(); ++i)
        if (m_facps[i].identity == facp.identity) {
            DrawFacpLoops(m_facps[i], m_facpBoxes[i], pen);
            return;
        }
}

void CFasSystemLayout::DrawPowerFeeds(const CDevice& device, CDrawingPen& pen, std::vector<std::wstring>& report)
{
    // Tested first, so an empty device passed in for an absent supply still reaches the supply's
    // box.
    if (device.identity == m_supply24V.identity) {
        DrawPowerFeeds(m_supply24V, m_supplyBox, true, pen, report);
        return;
    }
    for (std::size_t i = 0; i < m_linkagePowerBoxes.size() && i < m_switchBoxes.size(); ++i)
        if (m_linkagePowerBoxes[i].identity == device.identity) {
            DrawPowerFeeds(m_linkagePowerBoxes[i], m_switchBoxes[i], false, pen, report);
            return;
        }
}

void CFasSystemLayout::ChildrenOn(const std::vector<CDevice>& devices, const CDeviceIdentity& parent,
                                  const std::wstring& loopName, std::vector<CDevice>& children) const
{
    children.clear();
    // An absent device (no 24 V supply, no host) has no children; the empty
    // identity would otherwise find the devices at the top of their trees.
    if (parent.IsEmpty())
        return;
    // Compares addresses, not contents: the index yields positions in the model's own list, which
    // mean nothing in another vector, so even an equal copy is scanned.
    if (&devices != &m_model.GetDevices()) {
        CFasUtil::GetChildDevices(parent, loopName, devices, children);
        return;
    }
    for (const int i : m_childIndex->ChildrenOn(parent, loopName))
        children.push_back(devices[static_cast<std::size_t>(i)]);
}

bool CFasSystemLayout::SplitNumber(const std::wstring& text, std::wstring& prefix, int& number)
{
    // "A-07" splits into "A-" and 7; the number of digits is not passed on, so leading zeros are
    // lost.
    int nDigits = 0;
    if (CStringUtil::GetDigitalFromEnd(text, prefix, number, nDigits))
        return true;
    prefix = text;
    number = 0;
    return false;
}

// Looks one device ahead and emits an item only where a run ends. With merging, A1, A2, A3, A5
// give "A1~3" with count 3 and "A5" with count 1. The item takes its name and identity from the
// last device of the run.
void CFasSystemLayout::MergeDevicesByNumber(const std::vector<CDevice>& devices, bool bMerge,
                                            std::vector<CFasSysDwgItem>& items, std::vector<std::wstring>& report)
{
    items.clear();
    int nRun = 1;
    long long nRunStart = -1;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const CDevice& device = devices[i];
        std::wstring prefix;
        int number = 0;
        const bool bSplit = SplitNumber(device.GetNumber(), prefix, number);
        bool bContinues = false;
        // A module box never continues into the next device, though it can itself be the end of a
        // run begun before it.
        if (i + 1 < devices.size() && device.DeviceTypeID != kModuleBoxType) {
            std::wstring nextPrefix;
            int nextNumber = 0;
            const bool bNextSplit = SplitNumber(devices[i + 1].GetNumber(), nextPrefix, nextNumber);
            // Widened before adding 1, so the largest int does not overflow.
            bContinues = bSplit && bNextSplit && bMerge && cad::equalsNoCase(nextPrefix, prefix) &&
                         static_cast<long long>(nextNumber) == static_cast<long long>(number) + 1;
        }
        // -1 means that no run is open, which lets a run start at number 0.
        if (nRunStart < 0)
            nRunStart = number;
        if (bContinues) {
            ++nRun;
            continue;
        }
        CFasSysDwgItem item;
        item.Name = device.Name;
        item.Identity = device.identity;
        item.Count = nRun;
        nRun = 1;
        item.Label = bMerge && nRunStart < number
                         ? cad::format(L"%s%d~%d", prefix.c_str(), static_cast<int>(nRunStart), number)
                         : cad::format(L"%s%d", prefix.c_str(), number);
        nRunStart = -1;
        // Has to precede the move below, which may empty the label.
        report.push_back(L"\n合并设备结果:" + item.Label);
        items.push_back(std::move(item));
    }
}

// Storing passes the identity text as given, looking up passes the identity's ToString; items are
// found only when the two texts agree.
std::wstring CFasSystemLayout::LoopKey(const std::wstring& facpIdentityText, const std::wstring& loopName)
{
    return cad::format(L"%s-%s", facpIdentityText.c_str(), loopName.c_str());
}

void CFasSystemLayout::BuildLoopItems(const std::vector<CDevice>& devices, const std::wstring& facpIdentityText,
                                      const std::wstring& loopName, std::vector<std::wstring>& report)
{
    std::vector<CDevice> children;
    ChildrenOn(devices, CDeviceIdentity(facpIdentityText), loopName, children);
    // The map entry is created even for a loop without children, and building a loop again
    // replaces its items, as merging clears the list first.
    MergeDevicesByNumber(children, m_setting.bMerge, m_loopItems[LoopKey(facpIdentityText, loopName)], report);
}

double CFasSystemLayout::GetFacpBoxWidth(const CDevice& facp) const
{
    double dWidth = kMinFacpBoxWidth;
    for (std::size_t i = 0; i < facp.subDevices.size(); ++i) {
        const double nItems = static_cast<double>(LoopItems(facp, facp.subDevices[i].name).size());
        // The widest loop decides. A second loop with 4 items needs 409 + 1756 + 1764 + 4 x 1629 =
        // 10445, more than the minimum of 10000; the same items on the first loop need 8689 and
        // leave the minimum.
        dWidth = std::max(dWidth, kFirstRiserOffset + static_cast<double>(i) * kRiserPitch + kFirstItemOffset +
                                      nItems * kItemPitch);
    }
    return dWidth;
}

const std::vector<CFasSysDwgItem>& CFasSystemLayout::LoopItems(const CDevice& facp,
                                                               const std::wstring& loopName) const
{
    const auto it = m_loopItems.find(LoopKey(facp.identity.ToString(), loopName));
    return it == m_loopItems.end() ? kNoFasItems : it->second;
}

void CFasSystemLayout::LoopCounts(const std::vector<CFasSysDwgItem>& items, long long& nPoints,
                                  long long& nIos) const
{
    nPoints = nIos = 0;
    for (const CFasSysDwgItem& item : items) {
        CDevice first;
        const cad::ObjectId id = item.Identity.GetObjectId();
        // An item whose device cannot be read counts as points, like any device that is not a
        // module box.
        if (!OstrelDeviceCollection::GetFirstDevice(id, first) || first.DeviceTypeID != kModuleBoxType) {
            nPoints += item.Count;
            continue;
        }
        // A box counts by the points of its address modules, which lead its
        // module list.
        std::vector<CMk> modules;
        CMkUtil::GetModuleListById(id, modules);
        for (const CMk& module : modules) {
            // The first named module, or one without exactly two port counts, ends the counting.
            if (!module.name.empty() || module.portCounts.size() != 2)
                break;
            // A module with 2 inputs and 1 output, quantity 3, in an item of 2 boxes adds (2 + 1)
            // x 3 x 2 = 18. The item's one box is read for all it stands for.
            nIos += (static_cast<long long>(module.portCounts[0]) + module.portCounts[1]) * module.quantity * item.Count;
        }
    }
}

// Stops at the first loop or controller over its limit, after its counts were reported. A
// controller's total is tested only once each of its loops has passed.
bool CFasSystemLayout::CheckFacpCapacity(std::vector<std::wstring>& report) const
{
    for (const CDevice& facp : m_facps) {
        long long nFacpPoints = 0, nFacpIos = 0;
        for (const CDeviceLoop& loop : facp.subDevices) {
            const std::vector<CFasSysDwgItem>& items = LoopItems(facp, loop.name);
            if (items.empty())
                continue;
            long long nPoints = 0, nIos = 0;
            LoopCounts(items, nPoints, nIos);
            report.push_back(cad::format(L"\nFACP(%s)中的回路(%s)点数为%d", facp.Name.c_str(), loop.name.c_str(),
                                         static_cast<int>(nPoints)));
            report.push_back(cad::format(L"\nFACP(%s)中的回路(%s)IO数为%d", facp.Name.c_str(), loop.name.c_str(),
                                         static_cast<int>(nIos)));
            if (OverLimit(nPoints, nIos, kFasLoopPointLimit, kFasLoopIoLimit, report))
                return false;
            // Sums the bare counts, so the reserve is rounded once on the total: two loops of 11
            // points make 22 and then 25, not 13 + 13.
            nFacpPoints += nPoints;
            nFacpIos += nIos;
        }
        report.push_back(cad::format(L"\nFACP(%s)点数为%d", facp.Name.c_str(), static_cast<int>(nFacpPoints)));
        report.push_back(cad::format(L"\nFACP(%s)中IO数为%d", facp.Name.c_str(), static_cast<int>(nFacpIos)));
        if (OverLimit(nFacpPoints, nFacpIos, kFasFacpPointLimit, kFasFacpIoLimit, report))
            return false;
    }
    return true;
}

const cad::Entity* CFasSystemLayout::BlockOf(const CDeviceIdentity& identity) const
{
    const auto it = m_blocks.find(identity);
    return it == m_blocks.end() ? nullptr : it->second;
}

void CFasSystemLayout::MapBlock(const CDeviceIdentity& identity, const cad::Entity* pEntity)
{
    // An entry already present is kept, so the first entity mapped for a device stays its block.
    // Empty identities are left out, or devices that are absent would share one entry.
    if (!identity.IsEmpty())
        m_blocks.emplace(identity, pEntity);
}
