#pragma once

#include "host/base/ObjectId.h"
#include "host/database/PlotSettings.h"

#include <memory>

namespace cad {

// What to plot: a layout, optionally with settings that replace the
// layout's own (kept as a copy), and, once validated, the settings a plot
// uses.
class CAD_API PlotInfo {
public:
    PlotInfo();
    ~PlotInfo();
    PlotInfo(const PlotInfo&) = delete;
    PlotInfo& operator=(const PlotInfo&) = delete;

    void setLayout(ObjectId layoutId);
    ObjectId layout() const { return layout_; }
    // Null clears the override.
    void setOverrideSettings(const PlotSettings* settings);
    const PlotSettings* overrideSettings() const { return override_.get(); }

    bool isValidated() const { return validated_ != nullptr; }
    const PlotSettings* validatedSettings() const { return validated_.get(); }

    // Host internals: the validator stores what it checked.
    void setValidatedSettings(std::unique_ptr<PlotSettings> settings);

private:
    ObjectId layout_;
    std::unique_ptr<PlotSettings> override_;
    std::unique_ptr<PlotSettings> validated_;
};

// A copy of plot settings outside any database.
CAD_API std::unique_ptr<PlotSettings> copyOfPlotSettings(const PlotSettings& settings);

} // namespace cad
