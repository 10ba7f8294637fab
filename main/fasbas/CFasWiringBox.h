#pragma once

#include "main/fasbas/CFasWiringModule.h"

#include <string>
#include <vector>

// A FAS module box of the wiring diagram: its number and its modules.
class CFasWiringBox {
public:
    CFasWiringBox();
    virtual ~CFasWiringBox();
    CFasWiringBox(const CFasWiringBox&) = default;
    CFasWiringBox& operator=(const CFasWiringBox&) = default;

    std::wstring NumberText;
    std::vector<CFasWiringModule> Modules;
};
