#pragma once

#include "appcommon/CCommand.h"

// GuoTieChaXunSystemDrawing: the railway enquiry network (sub-system 10)
// from its top switches (4501), each terminal with the axis-grid range of its
// plan position above it, laid out by CRailwaySwitchColumnLayout.
class CChaXunRailwaySystemDrawingCmd : public CCommand {
public:
    CChaXunRailwaySystemDrawingCmd();
    ~CChaXunRailwaySystemDrawingCmd() override;

    void Execute() override;
};
