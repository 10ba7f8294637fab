#pragma once

#include "main/railsys/CMenJinRailwayLayout.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CCommand.h"

#include <vector>

// RailwayMenJinSystemDrawing: the access-control drawing of a railway
// station (CMenJinRailwayLayout). Asks for the insertion point, checks the
// library's controlled-device drawing, draws and prints what the layout met.
class CMenJinRailwaySystemDrawingCmd : public CCommand {
public:
    CMenJinRailwaySystemDrawingCmd();
    ~CMenJinRailwaySystemDrawingCmd() override;

    void Execute() override;

    // The star of the core switch, its access switches with their
    // controllers and the controllers' devices (CMenJinRailwayLayout),
    // posted; the notes on the command line.
    void DrawSystem(const CDevice& core, const std::vector<CMenJinSwitchInfo>& switches) const;

private:
    // The drawing's devices with their rooms once the run has read them.
    CStationModel m_model{std::vector<CDevice>()};
    CMenJinRailwayLayout m_layout{m_model};
    CMenJinRailwayLayout::Setting m_setting;
};
