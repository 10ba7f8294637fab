#pragma once

#include "host/geometry/Extents3d.h"

#include <string>

// Plotting a window of the active layout on a device and medium, from a copy
// of the layout's plot settings (the layout itself never changes). The
// current document is locked while each operation runs.
class CBatchPrintUtil {
public:
    CBatchPrintUtil() = default;
    virtual ~CBatchPrintUtil();

    // Whether a medium of w x h millimetres matches one of pw x ph within 1
    // mm: upright first, else turned.
    static bool MatchesPaperSize(double dPaperWidth, double dPaperHeight, double dWidth, double dHeight,
                                 bool& bTurned);
    // Whether the device has the named medium and it matches w x h.
    static bool CheckPaperMedia(const std::wstring& strDevice, double dWidth, double dHeight,
                                const std::wstring& strMedia, bool& bTurned);
    // The first of the device's media that matches w x h.
    static bool FindPaperMedia(const std::wstring& strDevice, double dWidth, double dHeight, std::wstring& strMedia,
                               bool& bTurned);
    // Plots the window centred on the medium at the plot scale (drawing
    // units per paper unit, so that a frame fills the medium its size was
    // matched to), turned by 90 degrees when asked; false when the device,
    // the medium, the scale, the engine or any step of the plot fails, and
    // when the page would show nothing (the engine writes no file then).
    static bool PlotWindow(const std::wstring& strDevice, const std::wstring& strMedia, const cad::Extents3d& extents,
                           bool bTurned, double dScale);
};
