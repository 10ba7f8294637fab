#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"
#include "host/editor/InputPoint.h"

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

private:
    std::vector<InputPointMonitor*> monitors_;
};

} // namespace cad
