#pragma once

#include <string>

// A text style chosen by name with the paper height and width factor of the
// texts that take it: what the text part of the display-style, label-style
// and group-label dialogs hands back.
struct CTextStyleChoice {
    std::wstring StyleName;
    double TextHeight = 0.0;
    double WidthFactor = 0.0;
};
