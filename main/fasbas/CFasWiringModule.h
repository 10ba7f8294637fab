#pragma once

#include "main/fasbas/CFasWiringDevice.h"

#include <string>
#include <vector>

// One module of a FAS module box: one loop of the box device, with the
// device rows wired to it.
class CFasWiringModule {
public:
    CFasWiringModule();
    virtual ~CFasWiringModule();
    CFasWiringModule(const CFasWiringModule&) = default;
    CFasWiringModule& operator=(const CFasWiringModule&) = default;

    // The loop's kind ("MK", "HK" ...), which names the module's block.
    std::wstring Kind;
    std::wstring LoopName;
    std::vector<CFasWiringDevice> Devices;
};
