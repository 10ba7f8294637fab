/*
 * Holds what a plot is to use; changing the layout or the override drops the validated settings,
 * so an info changed after validation has to be validated again.
 */
#include "host/graphics/PlotInfo.h"

namespace cad {

PlotInfo::PlotInfo() = default;

PlotInfo::~PlotInfo() = default;

void PlotInfo::setLayout(ObjectId layoutId)
{
    layout_ = layoutId;
    validated_.reset();
}

void PlotInfo::setOverrideSettings(const PlotSettings* settings)
{
    // Later changes to the caller's settings don't reach this copy.
    override_ = settings ? copyOfPlotSettings(*settings) : nullptr;
    validated_.reset();
}

void PlotInfo::setValidatedSettings(std::unique_ptr<PlotSettings> settings) { validated_ = std::move(settings); }

std::unique_ptr<PlotSettings> copyOfPlotSettings(const PlotSettings& settings)
{
    auto copy = std::make_unique<PlotSettings>(settings.modelType());
    copy->copyFrom(&settings);
    return copy;
}

} // namespace cad
