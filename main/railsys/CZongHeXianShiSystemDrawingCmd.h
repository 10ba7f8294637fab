#pragma once

#include "main/railsys/CSwitchTreeLayout.h"

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDevice.h"

#include <vector>

// ZongHeXianShiSystemDrawing: the railway integrated display network
// (sub-system 6) from its access switches (2501); an optical-port switch
// (2504) stands behind a fibre-optic terminal box. Laid out by
// CRailwaySwitchColumnLayout.
class CZongHeXianShiSystemDrawingCmd : public CCommand {
public:
    static constexpr int kOpticalSwitchType = 2504;

    CZongHeXianShiSystemDrawingCmd();
    ~CZongHeXianShiSystemDrawingCmd() override;

    void Execute() override;

    // The devices of the command's sub-system, in place of the list.
    void CollectDevices(std::vector<CDevice>& devices) const;
    // Asks for the insertion point and fills the drawing's settings (text
    // style, layer, sub-system name); false when the point is cancelled.
    bool PrepareDrawing(CSwitchTreeLayout::Setting& setting) const;
};
