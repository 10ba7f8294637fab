#pragma once

#include "main/railsys/CMenJinSubwayLayout.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CCommand.h"

#include <map>
#include <string>
#include <vector>

// SubwayMenJinSystemDrawing: the access-control drawing of a metro station
// (CMenJinSubwayLayout). Links of a loop whose cables differ from the loop's
// first link are listed in "回路连接线规格不一致.txt" before the insertion
// point is asked.
class CMenJinSubwaySystemDrawingCmd : public CCommand {
public:
    CMenJinSubwaySystemDrawingCmd();
    ~CMenJinSubwaySystemDrawingCmd() override;

    void Execute() override;

    // The groups of the power modules' and the controllers' loops, the ACS
    // loop index mapping the devices to the controller loops that reach them
    // (CMenJinSubwayLayout), posted; the notes on the command line.
    void DrawSystem(const std::vector<CMenJinLoopDevice>& powerModules,
                    const std::vector<CMenJinLoopDevice>& controllers,
                    const std::map<std::wstring, CMenJinLoopInfo>& acsLoops) const;

private:
    // The drawing's devices with their rooms once the run has read them.
    CStationModel m_model{std::vector<CDevice>()};
    CMenJinSubwayLayout m_layout{m_model};
    CMenJinSubwayLayout::Setting m_setting;
};
