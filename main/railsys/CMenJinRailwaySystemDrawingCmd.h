#pragma once

#include "main/railsys/CMenJinSwitchInfo.h"
#include "main/railsys/CMenJinSystemDrawingCmd.h"

#include <string>
#include <vector>

class CTopologyMap;

// RailwayMenJinSystemDrawing: the access-control drawing of a railway
// station, a three-level star. The one core switch (5501) stands as a
// rectangle at the left, each access switch (5502) linked to it opens a
// column band to the right, its door controllers stand in a column beside
// it, and each controller's devices are drawn from their combined-device
// drawings, framed by room, one above the other.
class CMenJinRailwaySystemDrawingCmd : public CMenJinSystemDrawingCmd {
public:
    static constexpr int kCoreSwitchType = 5501;
    static constexpr int kAccessSwitchType = 5502;
    static constexpr int kMultiDoorControllerType = 5503;
    static constexpr int kSingleDoorControllerType = 5513;

    CMenJinRailwaySystemDrawingCmd();
    ~CMenJinRailwaySystemDrawingCmd() override;

    void Execute() override;

    // The core switch and the star below it; false, with its message box,
    // when the drawing has not exactly one core switch, no access switch
    // below it, or a link to a controlled device without cables.
    bool CollectStar(const CTopologyMap& topology, CDevice& core, std::vector<CMenJinSwitchInfo>& switches) const;
    // The point, the layer, the text style and the size of the largest
    // controller symbol. False when cancelled or when the library lacks the
    // controlled-device drawing.
    bool PrepareDrawing();
    void DrawSystem(const CDevice& core, const std::vector<CMenJinSwitchInfo>& switches);

protected:
    double m_dControllerWidth = 0.0;
    double m_dControllerHeight = 0.0;

private:
    CMenJinLinkInfo LinkInfo(const CDeviceLink& link, const CTopologyMap& topology) const;
    // Draws the switch and its controllers at the x cursor; the switch's
    // centre.
    cad::Point3d DrawSwitch(const CMenJinSwitchInfo& switchInfo, double dCoreHeight, double dSwitchHeight,
                            double dRectWidth, double& dX);
    cad::ObjectId DrawController(const CMenJinControllerInfo& controller, double dColumnX, double& dY, double& dX);
    // The controller's symbol with its bottom at the y cursor; its size.
    cad::ObjectId InsertControllerSymbol(const CDevice& controller, const cad::Point3d& pt, double& dWidth,
                                         double& dHeight) const;
    // One controlled device framed with its room and linked to the
    // controller's symbol; false when its combined-device drawing is missing.
    bool DrawControlledDevice(const CMenJinLinkInfo& deviceLink, const std::wstring& strRoom, double dColumnX,
                              const cad::Point3d& ptSymbol, double dSymbolWidth, double dSymbolHeight,
                              double dSymbolDy, double dY);
    void DrawSwitchLink(std::size_t nIndex, const CMenJinSwitchInfo& switchInfo, const cad::Point3d& ptSwitch,
                        double dCoreHeight, double dSwitchHeight, double dRectWidth, double& dFirstSwitchX) const;
};
