/*
 * Turns the layout or its override into the settings a plot uses. It works on a copy, checks the
 * device first and then the medium on that device, and stores the copy in the plot info only when
 * both are found.
 */
#include "host/graphics/PlotInfoValidator.h"

#include "host/database/Layout.h"
#include "host/graphics/PlotDevice.h"
#include "host/graphics/PlotInfo.h"
#include "host/graphics/PlotSettingsValidator.h"

#include <cmath>
#include <limits>

namespace cad {

namespace {

// Inches become millimetres, so 8.5 gives 215.9; other units pass through unchanged.
double toMm(double v, PlotSettings::PlotPaperUnits units)
{
    return units == PlotSettings::PlotPaperUnits::inches ? v * 25.4 : v;
}

const PlotMedium* nearestMedium(const PlotDevice& device, const PlotSettings& s)
{
    double w = 0.0, h = 0.0;
    s.getPlotPaperSize(w, h);
    w = toMm(w, s.plotPaperUnits());
    h = toMm(h, s.plotPaperUnits());
    const PlotMedium* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (const PlotMedium& m : device.media()) {
        if (m.units == PlotSettings::PlotPaperUnits::pixels)
            continue;
        // Width is compared with width and height with height, so orientation counts: 210 x 297
        // lies about 123 mm from 297 x 210.
        const double d = std::hypot(toMm(m.width, m.units) - w, toMm(m.height, m.units) - h);
        // Strictly less, so the first of two equally near media wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = &m;
        }
    }
    return best;
}

} // namespace

Status PlotInfoValidator::validate(PlotInfo& info) const
{
    const auto* layout = Layout::cast(info.layout().object());
    if (!layout || info.layout().isErased())
        return Status::invalidPlotInfo;
    std::unique_ptr<PlotSettings> settings =
        copyOfPlotSettings(info.overrideSettings() ? *info.overrideSettings() : *layout);
    const PlotDevice* device = PlotDevice::find(settings->getPlotCfgName());
    if (!device)
        return Status::invalidPlotInfo;
    if (!device->medium(settings->getCanonicalMediaName())) {
        // Any policy other than kMatchDisabled matches in the same way.
        const PlotMedium* nearest = policy_ == kMatchDisabled ? nullptr : nearestMedium(*device, *settings);
        if (!nearest)
            return Status::invalidPlotInfo;
        plotSettingsValidator()->setCanonicalMediaName(settings.get(), nearest->name);
    }
    info.setValidatedSettings(std::move(settings));
    return Status::ok;
}

} // namespace cad
