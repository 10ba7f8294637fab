#pragma once

#include "appcommon/CDimensionItem.h"

#include <string>
#include <vector>

// The composition of a group label: the items above and below its line,
// whether it has a lead line, and its sub-system.
struct CGroupDimensionItems {
    std::vector<CDimensionItem> TopItems;
    std::vector<CDimensionItem> BottomItems;
    bool HasLeadLine = false;
    std::wstring SubSystem;
};
