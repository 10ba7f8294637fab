/*
 * Turns the module boxes of a station model into the rows of their wiring diagrams, and supplies
 * helpers for laying them out. CollectBoxes does the main work: for each box it takes the loops
 * from ModuleLoops, reads the child links of each loop, makes device rows with port counts and
 * route lengths, and sorts the modules with CompareModules. Route lengths depend on the topology
 * graph, which the caller must have built beforehand. The counting and lane helpers work only on
 * what they are given and keep no state in the object.
 */
#include "main/fasbas/CFasWiringLayout.h"

#include "main/fasbas/CFasSystemLayout.h"
#include "main/topology/CDeviceLinkRouteUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDiDoCount.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "common/base/CStringUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace {

// The text of the length of a link's route over the graph just built, up to
// the next whole unit; "0m" without a route.
std::wstring WiringLengthText(const CDeviceLink& link, const CHeldDeviceLinks& held, CTopologyMap* pTopology)
{
    double dLength = 0.0;
    CDeviceIdentity start;
    std::wstring error;
    // Without a graph the length stays 0. After a failed calculation it is set back to 0, as the
    // call may already have written to it. A route of 12.3 gives "13m".
    if (pTopology && !CDeviceLinkRouteUtil::CalculateLinkRoute(*pTopology, link, held, start, error, dLength))
        dLength = 0.0;
    return cad::format(L"%dm", CMathUtil::RoundUpToInteger(dLength, 1e-4));
}

// The number a loop name ends in (MK10: 10), 0 without one.
long long TrailingNumber(const std::wstring& name)
{
    std::wstring prefix;
    int number = 0, digits = 0;
    CStringUtil::GetDigitalFromEnd(name, prefix, number, digits);
    return number;
}

// Makes one row from a device and the texts worked out by the caller. Ports are looked up by the
// device's name, exactly as written. Count is left at its default.
CFasWiringDevice WiringRow(const CDevice& device, const std::wstring& label, const std::wstring& lengthText,
                           const std::map<std::wstring, CDiDoCount>& ports)
{
    CFasWiringDevice row;
    row.Name = device.Name;
    row.Label = label;
    if (const auto it = ports.find(device.Name); it != ports.end()) {
        row.DI = it->second.m_nDI;
        row.DO = it->second.m_nDO;
        row.Ground = it->second.m_nGround;
    }
    row.LengthText = lengthText;
    return row;
}

} // namespace

CFasWiringLayout::CFasWiringLayout(const cad::ObjectId& textStyleId) : m_textStyleId(textStyleId) {}

// Returns one entry for each module box of the model, in model order, even for a box without
// modules. Messages from merging device numbers go to mergeReport.
std::vector<CFasWiringBox> CFasWiringLayout::CollectBoxes(const CStationModel& model,
                                                          const std::map<std::wstring, CDiDoCount>& ports,
                                                          CTopologyMap* pTopology, std::vector<std::wstring>& mergeReport)
{
    std::vector<CFasWiringBox> boxes;
    const CHeldDeviceLinks& held = model.GetHeldLinks();
    for (const CDevice& boxDevice : model.GetDevices()) {
        if (boxDevice.DeviceTypeID != CFasSystemLayout::kModuleBoxType)
            continue;
        CFasWiringBox box;
        box.NumberText = boxDevice.GetNumber();
        for (const CDeviceLoop& loop : ModuleLoops(boxDevice.subDevices, held.LinksTo(boxDevice.identity))) {
            CFasWiringModule module;
            module.Kind = loop.type;
            module.LoopName = loop.name;
            std::vector<CDeviceLink> links = held.ChildLinks(boxDevice.identity, loop.name);
            // Sorts by child, then by sequence, so the rows do not depend on the order in which
            // links are stored. Testing < both ways finds out whether two identities differ using
            // only that operator.
            std::stable_sort(links.begin(), links.end(), [](const CDeviceLink& a, const CDeviceLink& b) {
                if (a.childDeviceIdentity < b.childDeviceIdentity || b.childDeviceIdentity < a.childDeviceIdentity)
                    return a.childDeviceIdentity < b.childDeviceIdentity;
                return a.sequence < b.sequence;
            });
            std::vector<CDevice> children;
            std::map<CDeviceIdentity, std::wstring> lengths;
            for (const CDeviceLink& link : links) {
                const CDevice* pChild = model.FindDevice(link.childDeviceIdentity);
                if (!pChild)
                    continue;
                children.push_back(*pChild);
                // emplace does not overwrite, so a child linked twice to this loop keeps the
                // length of the link with the lower sequence.
                lengths.emplace(pChild->identity, WiringLengthText(link, held, pTopology));
            }
            // MK modules show a row for each linked device, while on other kinds devices are
            // merged by number into common rows.
            if (cad::equalsNoCase(module.Kind, L"MK")) {
                for (const CDevice& child : children)
                    module.Devices.push_back(WiringRow(child, child.GetNumber(), lengths[child.identity], ports));
            } else {
                std::vector<CFasSysDwgItem> items;
                CFasSystemLayout::MergeDevicesByNumber(children, true, items, mergeReport);
                for (const CFasSysDwgItem& item : items) {
                    // A merged row takes its name, ports and length from the one child whose
                    // identity the item carries, so MergeDevicesByNumber has to give each item the
                    // identity of one of these children.
                    const auto child = std::find_if(children.begin(), children.end(),
                                                    [&](const CDevice& c) { return c.identity == item.Identity; });
                    module.Devices.push_back(WiringRow(*child, item.Label, lengths[item.Identity], ports));
                }
            }
            box.Modules.push_back(std::move(module));
        }
        // A stable sort keeps modules that compare equal in the order ModuleLoops gave them.
        std::stable_sort(box.Modules.begin(), box.Modules.end(), CompareModules);
        boxes.push_back(std::move(box));
    }
    return boxes;
}

// Returns the box's own loops, followed by those that only its links mention, so that a device
// linked to an unlisted loop still gets a module.
std::vector<CDeviceLoop> CFasWiringLayout::ModuleLoops(const std::vector<CDeviceLoop>& loops,
                                                       const std::vector<CDeviceLink>& links)
{
    std::vector<CDeviceLoop> modules = loops;
    for (const CDeviceLink& link : links) {
        const std::wstring& name = link.parentSubDeviceName;
        // The search covers the modules added so far, so several links naming the same new loop
        // add it once, whatever the case of the letters.
        const bool bKnown = std::any_of(modules.begin(), modules.end(),
                                        [&](const CDeviceLoop& module) { return cad::equalsNoCase(module.name, name); });
        if (name.empty() || bKnown)
            continue;
        CDeviceLoop module;
        module.deviceIdentity = link.parentDeviceIdentity;
        module.name = name;
        module.type = cad::equalsNoCase(name, L"MK") ? L"MK" : L"HK";
        modules.push_back(std::move(module));
    }
    return modules;
}

// Puts MK modules first, then the others by kind, and modules of one kind by the number their name
// ends in. As numbers are compared and not text, MK2 comes before MK10. Equal modules give false
// both ways, as std::stable_sort requires.
bool CFasWiringLayout::CompareModules(const CFasWiringModule& a, const CFasWiringModule& b)
{
    const bool aMk = cad::equalsNoCase(a.Kind, L"MK"), bMk = cad::equalsNoCase(b.Kind, L"MK");
    if (aMk != bMk)
        return aMk;
    if (!aMk) {
        const int nKind = CStringUtil::CompareNoCase(a.Kind, b.Kind);
        if (nKind != 0)
            return nKind < 0;
    }
    return TrailingNumber(a.LoopName) < TrailingNumber(b.LoopName);
}

int CFasWiringLayout::CountMkModules(const CFasWiringBox& box)
{
    return static_cast<int>(std::count_if(box.Modules.begin(), box.Modules.end(), [](const CFasWiringModule& m) {
        return cad::equalsNoCase(m.Kind, L"MK");
    }));
}

int CFasWiringLayout::CountOtherModules(const CFasWiringBox& box)
{
    // Derived from the MK count, so the two counts always add up to the number of modules.
    return static_cast<int>(box.Modules.size()) - CountMkModules(box);
}

// Finds the first lane where the span between x1 and x2 meets no interval already there, and
// records the span in it. The ends may come in either order. The caller sets the number of lanes
// beforehand; none is added here.
int CFasWiringLayout::AssignLane(double x1, double x2, Lanes& lanes)
{
    const double low = std::min(x1, x2), high = std::max(x1, x2);
    constexpr double kTol = 1e-12;
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        const bool bMeets = std::any_of(lanes[lane].begin(), lanes[lane].end(), [&](const auto& interval) {
            // Spans that only touch count as meeting. With 0 to 10 in the first lane, 10 to 20
            // goes to the second, while 12 to 20 still fits in the first.
            return low <= interval.second + kTol && interval.first <= high + kTol;
        });
        if (!bMeets) {
            lanes[lane].emplace_back(low, high);
            return static_cast<int>(lane);
        }
    }
    return 0;
}
