#pragma once

#include "leader/OstrelLeader.h"

#include <string>

// What the leader's edit dialog shows and hands back: the first top and
// bottom lines, the text style by name, text height and width factor, the
// start mark with its size, and the text alignment.
struct CLeaderData {
    std::wstring TopText;
    std::wstring BottomText;
    std::wstring TextStyle;
    double TextHeight = 0.0;
    double TextWidthFactor = 0.0;
    OstrelLeader::StartPointMark Mark = OstrelLeader::kArrow;
    double ArrowSize = 0.0;
    OstrelLeader::TextAlignment Alignment = OstrelLeader::kStartEnd;
};
