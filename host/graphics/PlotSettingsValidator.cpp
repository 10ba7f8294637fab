/*
 * Changes plot settings only after the new value has passed its check, so a refused call leaves
 * them as they were. Media are looked up on the device the settings name, so the device has to be
 * set before a medium can be chosen. Choosing either one rewrites the medium name, paper size,
 * units and margins together. The object keeps no state of its own; everything lives in the
 * settings passed in.
 */
#include "host/graphics/PlotSettingsValidator.h"

#include "host/graphics/PlotDevice.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Name, size and units are set together because the size means nothing without its units: 210 x
// 297 is a sheet in millimetres but not in inches. Margins from the previous medium are reset to
// zero.
void applyMedium(PlotSettings* settings, const PlotMedium& medium)
{
    settings->setCanonicalMediaName(medium.name);
    settings->setPlotPaperSize(medium.width, medium.height);
    settings->setPlotPaperUnits(medium.units);
    settings->setPlotPaperMargins(0, 0, 0, 0);
}

// True when no value is NaN or infinite.
bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

Status PlotSettingsValidator::setPlotCfgName(PlotSettings* settings, const std::wstring& deviceName,
                                             const std::wstring& mediaName) const
{
    if (!settings)
        return Status::nullObjectPointer;
    const PlotDevice* device = PlotDevice::find(deviceName);
    if (!device)
        return Status::invalidInput;
    // An empty media name means the medium the settings already have, looked up on the new device.
    const PlotMedium* medium = mediaName.empty() ? device->medium(settings->getCanonicalMediaName())
                                                 : device->medium(mediaName);
    // Only a medium asked for by name is an error when missing; a kept medium the device lacks
    // falls back to the default below.
    if (!mediaName.empty() && !medium)
        return Status::invalidInput;
    settings->setPlotCfgName(device->name());
    // Runs even when the medium keeps its name, so size and units are taken from the new device's
    // entry.
    applyMedium(settings, medium ? *medium : device->defaultMedium());
    return Status::ok;
}

Status PlotSettingsValidator::setCanonicalMediaName(PlotSettings* settings, const std::wstring& mediaName) const
{
    if (!settings)
        return Status::nullObjectPointer;
    // Settings that name no known device end up with a null medium and are refused like an unknown
    // medium.
    const PlotDevice* device = PlotDevice::find(settings->getPlotCfgName());
    const PlotMedium* medium = device ? device->medium(mediaName) : nullptr;
    if (!medium)
        return Status::invalidInput;
    applyMedium(settings, *medium);
    return Status::ok;
}

Status PlotSettingsValidator::setPlotType(PlotSettings* settings, PlotSettings::PlotType type) const
{
    if (!settings)
        return Status::nullObjectPointer;
    // An enum can hold a value cast from any integer, so the range is checked. The test relies on
    // display being the first enumerator and layout the last.
    if (type < PlotSettings::PlotType::display || type > PlotSettings::PlotType::layout)
        return Status::invalidInput;
    // Layouts of model space have no paper to plot as a layout.
    if (type == PlotSettings::PlotType::layout && settings->modelType())
        return Status::invalidInput;
    settings->setPlotType(type);
    return Status::ok;
}

Status PlotSettingsValidator::setPlotWindowArea(PlotSettings* settings, double xmin, double ymin, double xmax,
                                                double ymax) const
{
    if (!settings)
        return Status::nullObjectPointer;
    // Checked before sorting, because a comparison with NaN is false and the sorted corners would
    // depend on argument order.
    if (!finite({xmin, ymin, xmax, ymax}))
        return Status::invalidInput;
    // The corners may come in any order: (10, 5) and (2, 8) are stored as minimum (2, 5) and
    // maximum (10, 8).
    settings->setPlotWindowArea(std::min(xmin, xmax), std::min(ymin, ymax), std::max(xmin, xmax),
                                std::max(ymin, ymax));
    return Status::ok;
}

Status PlotSettingsValidator::setPlotRotation(PlotSettings* settings, PlotSettings::PlotRotation rotation) const
{
    if (!settings)
        return Status::nullObjectPointer;
    // Relies on deg0 being the first enumerator and deg270 the last.
    if (rotation < PlotSettings::PlotRotation::deg0 || rotation > PlotSettings::PlotRotation::deg270)
        return Status::invalidInput;
    settings->setPlotRotation(rotation);
    return Status::ok;
}

Status PlotSettingsValidator::setPlotCentered(PlotSettings* settings, bool centered) const
{
    if (!settings)
        return Status::nullObjectPointer;
    settings->setPlotCentered(centered);
    return Status::ok;
}

Status PlotSettingsValidator::setPlotOrigin(PlotSettings* settings, double x, double y) const
{
    if (!settings)
        return Status::nullObjectPointer;
    if (!finite({x, y}))
        return Status::invalidInput;
    settings->setPlotOrigin(Point2d(x, y));
    return Status::ok;
}

Status PlotSettingsValidator::setPlotPaperUnits(PlotSettings* settings, PlotSettings::PlotPaperUnits units) const
{
    if (!settings)
        return Status::nullObjectPointer;
    if (units < PlotSettings::PlotPaperUnits::inches || units > PlotSettings::PlotPaperUnits::pixels)
        return Status::invalidInput;
    // Only the units are passed on; the paper size is not converted here, unlike in applyMedium,
    // which sets both.
    settings->setPlotPaperUnits(units);
    return Status::ok;
}

Status PlotSettingsValidator::setUseStandardScale(PlotSettings* settings, bool useStandard) const
{
    if (!settings)
        return Status::nullObjectPointer;
    settings->setUseStandardScale(useStandard);
    return Status::ok;
}

Status PlotSettingsValidator::setStdScaleType(PlotSettings* settings, int scaleType) const
{
    if (!settings)
        return Status::nullObjectPointer;
    // Scale to fit has no fixed factor and yields 0 just as unknown types do, so it is let through
    // by name. For example 16 gives 1.0 and passes, while 15 gives 0 and is refused.
    if (scaleType != kScaleToFit && standardScale(scaleType) <= 0.0)
        return Status::invalidInput;
    // This does not switch standard scales on; setUseStandardScale does that.
    settings->setStdScaleType(scaleType);
    return Status::ok;
}

Status PlotSettingsValidator::setCustomPrintScale(PlotSettings* settings, double numerator, double denominator) const
{
    if (!settings)
        return Status::nullObjectPointer;
    // Written as a negated comparison so that NaN fails too; finite then rules out infinity.
    if (!(numerator > 0.0) || !(denominator > 0.0) || !finite({numerator, denominator}))
        return Status::invalidInput;
    settings->setCustomPrintScale(numerator, denominator);
    // Without this, a standard scale switched on earlier would stay in force beside the custom
    // one.
    settings->setUseStandardScale(false);
    return Status::ok;
}

Status PlotSettingsValidator::setPlotViewName(PlotSettings* settings, const std::wstring& viewName) const
{
    if (!settings)
        return Status::nullObjectPointer;
    settings->setPlotViewName(viewName);
    return Status::ok;
}

Status PlotSettingsValidator::setCurrentStyleSheet(PlotSettings* settings, const std::wstring& styleSheet) const
{
    if (!settings)
        return Status::nullObjectPointer;
    settings->setCurrentStyleSheet(styleSheet);
    return Status::ok;
}

void PlotSettingsValidator::refreshLists(PlotSettings*) const {}

std::vector<std::wstring> PlotSettingsValidator::plotDeviceList() const
{
    std::vector<std::wstring> names;
    for (const PlotDevice& d : PlotDevice::all())
        names.push_back(d.name());
    return names;
}

std::vector<std::wstring> PlotSettingsValidator::canonicalMediaNameList(const PlotSettings* settings) const
{
    std::vector<std::wstring> names;
    // Null settings and an unknown device both give an empty list rather than an error.
    const PlotDevice* device = settings ? PlotDevice::find(settings->getPlotCfgName()) : nullptr;
    if (device)
        for (const PlotMedium& m : device->media())
            names.push_back(m.name);
    return names;
}

// Works on the name alone, without a device lookup: "A_B" is shown as "A B".
std::wstring PlotSettingsValidator::getLocaleMediaName(const PlotSettings*, const std::wstring& canonicalName) const
{
    std::wstring shown = canonicalName;
    std::replace(shown.begin(), shown.end(), L'_', L' ');
    return shown;
}

// The factor multiplies drawing units to give paper units: at k1_50 it is 0.02, so 100 drawing
// units take 2 on paper, while k2_1 makes them 200. The 0 for other types doubles as the mark that
// setStdScaleType tests.
double PlotSettingsValidator::standardScale(int scaleType)
{
    switch (scaleType) {
    case k1_1: return 1.0;
    case k1_2: return 1.0 / 2;
    case k1_4: return 1.0 / 4;
    case k1_5: return 1.0 / 5;
    case k1_8: return 1.0 / 8;
    case k1_10: return 1.0 / 10;
    case k1_16: return 1.0 / 16;
    case k1_20: return 1.0 / 20;
    case k1_30: return 1.0 / 30;
    case k1_40: return 1.0 / 40;
    case k1_50: return 1.0 / 50;
    case k1_100: return 1.0 / 100;
    case k2_1: return 2.0;
    case k4_1: return 4.0;
    case k8_1: return 8.0;
    case k10_1: return 10.0;
    case k100_1: return 100.0;
    case k1000_1: return 1000.0;
    default: return 0.0;
    }
}

PlotSettingsValidator* plotSettingsValidator()
{
    // Created on first use and shared by all callers, who must not delete it.
    static PlotSettingsValidator validator;
    return &validator;
}

} // namespace cad
