#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"
#include "host/editor/InputPoint.h"

#include <string>
#include <vector>

namespace cad {

class InputPointMonitor;

// The point monitors of one document.
class CAD_API InputPointManager {
public:
    // eDuplicateKey when the monitor is added already, nullObjectPointer for null.
    Status addPointMonitor(InputPointMonitor* monitor);
    Status removePointMonitor(InputPointMonitor* monitor);
    const std::vector<InputPointMonitor*>& monitors() const { return monitors_; }

    // Asks every monitor about the sample; the tooltip texts of those that
    // ask to append, in order (empty when none).
    std::wstring monitor(const InputPoint& input);

    // The cursor's tooltip: what the monitors gave for the last sample, and
    // where it was taken (world coordinates). A drawing window shows it
    // beside the cursor while the cursor stays there.
    const std::wstring& tooltip() const { return tooltip_; }
    const Point3d& tooltipPoint() const { return tooltipPoint_; }

private:
    std::vector<InputPointMonitor*> monitors_;
    std::wstring tooltip_;
    Point3d tooltipPoint_;
};

} // namespace cad
