#pragma once

#include "host/database/PlotSettings.h"

#include <string>
#include <vector>

namespace cad {

// Checks and sets the device, paper and plotting choices of plot settings
// (a layout's or a copy of them) against the host's plot devices. Every
// setter returns invalidInput for a value the device or the settings cannot
// take, and nullObjectPointer for null settings.
class CAD_API PlotSettingsValidator {
public:
    // Standard scale types (stdScaleType): paper units per drawing unit.
    enum StdScaleType { kScaleToFit = 0, k1_1 = 16, k1_2 = 17, k1_4 = 18, k1_5 = 19, k1_8 = 20, k1_10 = 21,
                        k1_16 = 22, k1_20 = 23, k1_30 = 24, k1_40 = 25, k1_50 = 26, k1_100 = 27, k2_1 = 28,
                        k4_1 = 29, k8_1 = 30, k10_1 = 31, k100_1 = 32, k1000_1 = 33 };

    // The device by name; with a medium, that medium too; without one the
    // settings keep their medium when the device has it, else take the
    // device's first.
    Status setPlotCfgName(PlotSettings* settings, const std::wstring& deviceName,
                          const std::wstring& mediaName = std::wstring()) const;
    // A medium of the settings' device; its size becomes the paper size.
    Status setCanonicalMediaName(PlotSettings* settings, const std::wstring& mediaName) const;
    Status setPlotType(PlotSettings* settings, PlotSettings::PlotType type) const;
    Status setPlotWindowArea(PlotSettings* settings, double xmin, double ymin, double xmax, double ymax) const;
    Status setPlotRotation(PlotSettings* settings, PlotSettings::PlotRotation rotation) const;
    Status setPlotCentered(PlotSettings* settings, bool centered) const;
    Status setPlotOrigin(PlotSettings* settings, double x, double y) const;
    Status setPlotPaperUnits(PlotSettings* settings, PlotSettings::PlotPaperUnits units) const;
    Status setUseStandardScale(PlotSettings* settings, bool useStandard) const;
    Status setStdScaleType(PlotSettings* settings, int scaleType) const;
    // Paper units (numerator) per drawing units (denominator); both > 0.
    Status setCustomPrintScale(PlotSettings* settings, double numerator, double denominator) const;
    Status setPlotViewName(PlotSettings* settings, const std::wstring& viewName) const;
    Status setCurrentStyleSheet(PlotSettings* settings, const std::wstring& styleSheet) const;

    // The devices' lists are fixed; kept for callers that refresh them first.
    void refreshLists(PlotSettings* settings) const;
    std::vector<std::wstring> plotDeviceList() const;
    // The canonical media names of the settings' device (empty for none).
    std::vector<std::wstring> canonicalMediaNameList(const PlotSettings* settings) const;
    // The name shown to users for a canonical name: underscores as blanks.
    std::wstring getLocaleMediaName(const PlotSettings* settings, const std::wstring& canonicalName) const;

    // The scale of a standard scale type (paper units per drawing unit); 0
    // for scale to fit and unknown types.
    static double standardScale(int scaleType);
};

// The host's validator.
CAD_API PlotSettingsValidator* plotSettingsValidator();

} // namespace cad
