#pragma once

#include "plan/device/CSeriesPlacementCmd.h"

// InsertByLine: copies of one device spread along a segment.
class CInsertByLineCmd : public CSeriesPlacementCmd {
public:
    CInsertByLineCmd();
    ~CInsertByLineCmd() override;

protected:
    bool RunLayout(cad::ObjectIdArray& deviceIds) override;
};
