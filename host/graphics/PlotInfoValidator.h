#pragma once

#include "host/base/Status.h"

namespace cad {

class PlotInfo;

// Checks a plot info against the layout and the host's devices and stores
// the settings the plot uses: the override settings or the layout's own.
// With media matching on, a medium the device lacks is replaced by the
// device's medium nearest in size.
class CAD_API PlotInfoValidator {
public:
    enum MatchingPolicy { kMatchDisabled = 0, kMatchEnabled = 1, kMatchEnabledCustom = 2, kMatchEnabledTmpCustom = 3 };

    void setMediaMatchingPolicy(int policy) { policy_ = policy; }
    int mediaMatchingPolicy() const { return policy_; }
    // invalidPlotInfo for a missing layout, an unknown device, or a medium
    // the device lacks when matching is off.
    Status validate(PlotInfo& info) const;

private:
    int policy_ = kMatchDisabled;
};

} // namespace cad
