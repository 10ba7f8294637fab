#pragma once

#include "main/railsys/CRailwaySwitchColumnCmd.h"

#include <string>

// ZongHeXianShiSystemDrawing: the railway integrated display network
// (sub-system 6) from its access switches (2501); an optical-port switch
// (2504) stands behind a fibre-optic terminal box.
class CZongHeXianShiSystemDrawingCmd : public CRailwaySwitchColumnCmd {
public:
    static constexpr int kOpticalSwitchType = 2504;

    CZongHeXianShiSystemDrawingCmd();
    ~CZongHeXianShiSystemDrawingCmd() override;

    // The terminal box, 800 left of the switch's box, the switch's box with
    // its column; answers the switch box's height (at least 1000).
    double DrawOpticalSwitch(const CDevice& device, const cad::Point3d& ptTopLeft, const CTopologyMap& topology);
    // A box with a text that belongs to no device.
    cad::ObjectId DrawTextBox(const cad::Point3d& ptCentre, const std::wstring& strText, double dHeight,
                              double dWidth);

protected:
    double DrawNonTerminalChild(const CDevice& child, const cad::Point3d& ptTopLeft,
                                const CTopologyMap& topology) override;
};
