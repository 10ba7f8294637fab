#pragma once

#include "main/railsys/CSwitchTreeLayout.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// GuoTieChaXunSystemDrawing: the railway enquiry network (sub-system 10)
// from its top switches (4501), each terminal with the axis-grid range of its
// plan position above it, laid out by CRailwaySwitchColumnLayout.
class CChaXunRailwaySystemDrawingCmd : public CCommand {
public:
    CChaXunRailwaySystemDrawingCmd();
    ~CChaXunRailwaySystemDrawingCmd() override;

    void Execute() override;

    // The devices of the command's sub-system, in place of the list.
    void CollectDevices(std::vector<CDevice>& devices) const;
    // Asks for the insertion point and fills the drawing's settings (text
    // style, layer, sub-system name); false when the point is cancelled.
    bool PrepareDrawing(CSwitchTreeLayout::Setting& setting) const;
};
