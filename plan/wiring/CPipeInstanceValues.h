#pragma once

#include <string>

// The values the pipe dialog gives one or more pipes: elevation in metres,
// pipe count, line width, formula, engineering (material) name, remark,
// size and unit.
struct CPipeInstanceValues {
    double Elevation = 0.0;
    int PipeCount = 0;
    double LineWidth = 0.0;
    std::wstring Formula;
    std::wstring MaterialName;
    std::wstring Remark;
    std::wstring Spec;
    std::wstring Unit;
};
