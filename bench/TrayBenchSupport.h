// The tray the benchmarks lay where a plan needs one: a straight run of the
// common 200 x 100 section.
#pragma once

#include "entities/tray/OstrelBridge.h"

inline OstrelBridge* NewBenchTray(const cad::Point3d& start, const cad::Point3d& end)
{
    auto* tray = new OstrelBridge();
    tray->SetStartPoint(start, true);
    tray->SetEndPoint(end, true);
    tray->SetWidth(200);
    tray->SetThickness(100);
    return tray;
}
