#pragma once

#include "main/railsys/CSwitchTreeLayout.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// GuoTieQiuZhuSystemDrawing: the railway help points (sub-system 11) from
// their patch panels (5001), the help buttons (5002) in rows right of each
// panel, laid out by CQiuZhuLayout.
class CQiuZhuRailwaySystemDrawingCmd : public CCommand {
public:
    CQiuZhuRailwaySystemDrawingCmd();
    ~CQiuZhuRailwaySystemDrawingCmd() override;

    void Execute() override;

    // The devices of the command's sub-system, in place of the list.
    void CollectDevices(std::vector<CDevice>& devices) const;
    // Asks for the insertion point and fills the drawing's settings (text
    // style, layer, sub-system name); false when the point is cancelled.
    bool PrepareDrawing(CSwitchTreeLayout::Setting& setting) const;
};
