#pragma once

#include "plan/device/CSeriesPlacementCmd.h"

// InsertByArc: copies of one device spread along an arc through three
// points.
class CInsertByArcCmd : public CSeriesPlacementCmd {
public:
    CInsertByArcCmd();
    ~CInsertByArcCmd() override;

protected:
    bool RunLayout(cad::ObjectIdArray& deviceIds) override;
    bool NeedsDeviceLayer() const override { return true; }
};
