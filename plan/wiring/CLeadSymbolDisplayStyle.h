#pragma once

#include "plan/shell/CTextStyleChoice.h"

// The look the lead-symbol display style dialog gives every lead symbol.
struct CLeadSymbolDisplayStyle {
    CTextStyleChoice Text;
    bool ShowNumberText = false;
    bool ShowLinkLine = false;
};
