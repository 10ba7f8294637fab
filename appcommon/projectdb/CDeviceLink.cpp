/*
 * Describes one parent-child link and reads its cable text. ParseCables cuts the text at ";" into
 * items and each item at "," into pieces; GetCables wraps it and drops its verdict.
 * IsSameCableList compares two parsed lists without regard to their order.
 */
#include "appcommon/projectdb/CDeviceLink.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "host/platform/TextCase.h"

#include <algorithm>

bool CDeviceLink::HasNoParent() const
{
    return parentDeviceIdentity.GetEntityHandle().empty() && parentSubDeviceName.empty();
}

std::wstring CDeviceLink::GetKey() const
{
    // Sequences are left out, so links between other devices of the same two entities share the
    // key: parent 1A2F-1 with child 2B-1 and parent 1A2F-2 with child 2B-5 both give "1A2F-2B".
    return parentDeviceIdentity.GetEntityHandle() + L"-" + childDeviceIdentity.GetEntityHandle();
}

std::vector<CLinkCable> CDeviceLink::GetCables() const
{
    std::vector<CLinkCable> cableList;
    ParseCables(cables, cableList);
    return cableList;
}

bool CDeviceLink::HasSameDevices(const CDeviceLink& other) const
{
    // The loop name is not compared: links to two loops of one parent count as having the same
    // devices.
    return childDeviceIdentity == other.childDeviceIdentity && parentDeviceIdentity == other.parentDeviceIdentity;
}

bool CDeviceLink::ParseCables(const std::wstring& cablesText, std::vector<CLinkCable>& cableList)
{
    cableList.clear();
    std::vector<std::wstring> items;
    CStringUtil::Split(cablesText, L";", items, false);
    for (const std::wstring& item : items) {
        std::vector<std::wstring> pieces;
        CStringUtil::Split(item, L",", pieces, false);
        // "RVS,2x1.5,2;SYV,75-5" returns false here with the RVS cable already in the list.
        if (pieces.size() != 3)
            return false;
        cableList.push_back({pieces[0], pieces[1], CConvertUtil::ToLong(pieces[2])});
    }
    return true;
}

// Duplicates are not matched one to one: two cables of one spec with
// different counts make a list differ even from itself.
bool CDeviceLink::IsSameCableList(const std::vector<CLinkCable>& first, const std::vector<CLinkCable>& second)
{
    if (first.size() != second.size())
        return false;
    // Two empty lists are the same, since all_of is true for an empty range.
    return std::all_of(first.begin(), first.end(), [&](const CLinkCable& cable) {
        bool specFound = false;
        for (const CLinkCable& other : second) {
            if (!cad::equalsNoCase(cable.spec, other.spec))
                continue;
            if (other.count != cable.count)
                return false;
            specFound = true;
        }
        return specFound;
    });
}
