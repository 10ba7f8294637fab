#pragma once

#include "plan/device/CSeriesPlacementCmd.h"

// InsertByRect: copies of one device in rows and columns over a
// rectangle.
class CInsertByRectCmd : public CSeriesPlacementCmd {
public:
    CInsertByRectCmd();
    ~CInsertByRectCmd() override;

protected:
    bool RunLayout(cad::ObjectIdArray& deviceIds) override;
    bool ReadsBlockFirst() const override { return false; }
};
