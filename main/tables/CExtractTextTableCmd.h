#pragma once

#include "appcommon/CCommand.h"

#include "host/geometry/Interval.h"

#include <vector>

// ExtractTextTable: a quantity table that exists only as texts between
// drawn lines made into a quantity table entity. Rows and columns come from
// the extents of the selected texts alone; the user corrects the cell texts
// in dialog 255 before the table is drawn.
class CExtractTextTableCmd : public CCommand {
public:
    CExtractTextTableCmd();
    ~CExtractTextTableCmd() override;

    void Execute() override;

    // A check of the column merge that no command runs: two fixed x
    // intervals, 0-100 and 150-300, printed one by one ("区间N, lower-upper")
    // and merged with the tolerance 60; their gap of 50 joins them.
    static std::vector<cad::Interval> CheckIntervalMerge();
};
