#pragma once

#include "host/editor/InputPointMonitor.h"

// A tooltip naming how many entities lie under the cursor and the class of
// the first.
class ProbeMonitor : public cad::InputPointMonitor {
public:
    cad::Status monitorInputPoint(const cad::InputPoint& input, cad::InputPointMonitorResult& result) override;
};
