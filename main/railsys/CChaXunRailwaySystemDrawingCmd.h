#pragma once

#include "main/railsys/CRailwaySwitchColumnCmd.h"

// GuoTieChaXunSystemDrawing: the railway enquiry network (sub-system 10)
// from its top switches (4501), each terminal with the axis-grid range of its
// plan position above it.
class CChaXunRailwaySystemDrawingCmd : public CRailwaySwitchColumnCmd {
public:
    CChaXunRailwaySystemDrawingCmd();
    ~CChaXunRailwaySystemDrawingCmd() override;

protected:
    void OnTerminalDrawn(const CDevice& child, const cad::Point3d& ptTopLeft, double dSymbolWidth) override;
};
