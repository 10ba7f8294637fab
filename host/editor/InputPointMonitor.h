#pragma once

#include "host/base/RxObject.h"
#include "host/base/Status.h"
#include "host/editor/InputPoint.h"

namespace cad {

// Watches the cursor samples of a document (InputPointManager) and may add
// text to the cursor's tooltip.
class CAD_API InputPointMonitor : public RxObject {
    CAD_RX_DECLARE_MEMBERS(InputPointMonitor)
public:
    ~InputPointMonitor() override;
    virtual Status monitorInputPoint(const InputPoint& input, InputPointMonitorResult& result) = 0;
    // Whether the entity is left out of object snaps (default: no).
    virtual bool excludeFromOsnapCalculation(const ObjectIdArray& nestedEntity);
};

} // namespace cad
