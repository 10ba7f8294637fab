#pragma once

#include "main/fasbas/CBasJhpxtLinkItem.h"

#include <string>
#include <vector>

// What the wiring plan drawing shows of one controller.
class CBasJhpxtController {
public:
    // Direct children with interfaces that do not communicate.
    std::vector<CBasJhpxtLinkItem> ioItems;
    // One chain per loop, then one per communicating direct child.
    std::vector<std::vector<CBasJhpxtLinkItem>> chains;
    std::wstring strNumber;
    bool bPlc = false;
    int nIB16 = 0;
    int nOB16 = 0;
    int nIE8 = 0;
    int nOE4 = 0;
    int nCommModules = 0;
};
