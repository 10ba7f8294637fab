#pragma once

#include <string>

// One tier of trays as the tray dialog describes it: the tray type's
// catalog texts, size in millimetres, elevation in metres, cover and fill
// rate. The drawing command converts its own copy to drawing units.
class CBridgeTier {
public:
    std::wstring Name;
    std::wstring MaterialName;
    std::wstring Spec;
    std::wstring Unit;
    std::wstring Formula;
    std::wstring Remark;
    double Width = 0.0;
    double Height = 0.0;
    double Elevation = 0.0;
    bool HasCover = false;
    double FillRate = 0.0;
};
