#pragma once

#include "main/railsys/CRuQinBaoJingLayout.h"

#include "appcommon/CCommand.h"

#include <vector>

// RailwayRuQinBaoJingSystemDrawing: asks for what the intrusion-alarm
// drawing of a railway station needs (the drawing scale, the topology, the
// devices per column, the insertion point and the library's host and
// zone-module blocks), refuses a drawing without exactly one alarm host or
// with links not made, and has CRuQinBaoJingLayout draw it.
class CRuQinBaoJingRailwaySystemDrawingCmd : public CCommand {
public:
    CRuQinBaoJingRailwaySystemDrawingCmd();
    ~CRuQinBaoJingRailwaySystemDrawingCmd() override;

    void Execute() override;

    // The host, the keyboards' and the detectors' groups in columns of the
    // number given (CRuQinBaoJingLayout), posted; the items drawn are marked
    // so.
    void DrawSystem(const CDevice& host, std::vector<CRuQinBaoJingItem>& keyboards,
                    std::vector<CRuQinBaoJingItem>& detectors, int nPerColumn) const;

private:
    // Over the drawing's devices once the run has read them.
    CRuQinBaoJingLayout m_layout{CStationModel(std::vector<CDevice>())};
    CRuQinBaoJingLayout::Setting m_setting;
};
