#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "appcommon/projectdb/CLinkCable.h"

#include <cstdint>
#include <string>
#include <vector>

// A link from a device (the child, which keeps it) to a loop of a parent
// device, with the cables that run along it. The cables are one text,
// "type,spec,count" items joined by ";" (RVS,2x1.5,2;SYV,75-5,1).
class CDeviceLink {
public:
    // Linked to no parent: neither a parent handle nor a loop name.
    bool HasNoParent() const;
    // Parent handle "-" child handle, the key of the link's cable route.
    std::wstring GetKey() const;
    // The items before the first bad one.
    std::vector<CLinkCable> GetCables() const;
    bool HasSameDevices(const CDeviceLink& other) const;

    // False at the first item without exactly three non-empty pieces, the
    // items before it parsed; an empty text is no cables.
    static bool ParseCables(const std::wstring& cablesText, std::vector<CLinkCable>& cableList);
    // Same length, and every cable's spec found in the other list (ignoring
    // case) only with its own count; types are not compared.
    static bool IsSameCableList(const std::vector<CLinkCable>& first, const std::vector<CLinkCable>& second);

    CDeviceIdentity childDeviceIdentity;
    CDeviceIdentity parentDeviceIdentity;
    std::wstring parentSubDeviceName;
    std::int16_t sequence = 0;
    // Filled from the topology for display; not filed.
    double cableLength = 0.0;
    std::wstring cables;
    // Comma-separated numbers of the user topology nodes the cable runs through.
    std::wstring userNodeNumbers;
};
