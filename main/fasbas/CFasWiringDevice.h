#pragma once

#include <cstdint>
#include <string>

// One row of devices on a module of a FAS module box's wiring diagram: a
// device, or devices with consecutive numbers wired as one.
class CFasWiringDevice {
public:
    CFasWiringDevice();
    virtual ~CFasWiringDevice();
    CFasWiringDevice(const CFasWiringDevice&) = default;
    CFasWiringDevice& operator=(const CFasWiringDevice&) = default;

    std::wstring Name;
    // The number text, or the merged numbers.
    std::wstring Label;
    // From the port file by Name; 0 when the name is not there.
    std::int32_t DI = 0;
    std::int32_t DO = 0;
    std::int32_t Ground = 0;
    // The route length of the link to the box, "12m".
    std::wstring LengthText;
    // Rows of this name in the box (the allocation table's aggregate).
    std::int32_t Count = 0;
};
