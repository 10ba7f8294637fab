#pragma once

#include "main/railsys/CMenJinDrawingStyle.h"
#include "main/railsys/CMenJinNote.h"
#include "main/railsys/CMenJinSwitchInfo.h"

#include "host/geometry/Point3d.h"

#include <vector>

class CDrawingPen;
class CMenJinCombinedDrawings;
class CStationModel;
class CTopologyMap;

namespace cad {
class BlockReference;
}

// The access-control drawing of a railway station, laid out from the station
// model into a pen: a three-level star. The one core switch (5501) stands as
// a rectangle at the left, each access switch (5502) linked to it opens a
// column band to the right, its door controllers stand in a column beside
// it, and each controller's devices are drawn from their combined-device
// drawings, framed by room, one above the other.
class CMenJinRailwayLayout {
public:
    static constexpr int kCoreSwitchType = 5501;
    static constexpr int kAccessSwitchType = 5502;
    static constexpr int kMultiDoorControllerType = 5503;
    static constexpr int kSingleDoorControllerType = 5513;

    // What stops the drawing before anything is drawn.
    enum class Refusal { none, notOneCore, noAccessSwitch, linkWithoutCables };

    struct Setting {
        cad::Point3d ptInsert;
        CMenJinDrawingStyle style;
        int nDrawingScale = 1;
    };

    // The model stays the caller's.
    explicit CMenJinRailwayLayout(const CStationModel& model);

    // The core switch and the star below it, lengths from the topology.
    Refusal CollectStar(const CTopologyMap& topology, CDevice& core, std::vector<CMenJinSwitchInfo>& switches) const;
    // The size of the largest controller symbol at the drawing scale, which
    // every size of the drawing is a multiple of.
    void ControllerSize(int nDrawingScale, double& dWidth, double& dHeight) const;
    // The whole drawing into the pen, the combined-device drawings copied
    // through combined.
    std::vector<CMenJinNote> DrawSystem(const CDevice& core, const std::vector<CMenJinSwitchInfo>& switches,
                                        const Setting& setting, CMenJinCombinedDrawings& combined,
                                        CDrawingPen& pen) const;

private:
    // Where a run of DrawSystem is and what it draws with.
    struct Run;

    CMenJinLinkInfo LinkInfo(const CDeviceLink& link, const CTopologyMap& topology) const;
    // Draws the switch and its controllers at the x cursor; the switch's
    // centre.
    cad::Point3d DrawSwitch(Run& run, const CMenJinSwitchInfo& switchInfo, double& dX) const;
    const cad::BlockReference* DrawController(Run& run, const CMenJinControllerInfo& controller, double dColumnX,
                                              double& dY, double& dX) const;
    // The controller's symbol with its bottom at the point; its size.
    cad::BlockReference* DrawControllerSymbol(Run& run, const CDevice& controller, const cad::Point3d& pt,
                                              double& dWidth, double& dHeight) const;
    // One controlled device framed with its room and linked to the
    // controller's symbol; false when its combined-device drawing is missing.
    bool DrawControlledDevice(Run& run, const CMenJinLinkInfo& deviceLink, const std::wstring& strRoom, double dColumnX,
                              const cad::Point3d& ptSymbol, double dSymbolWidth, double dSymbolHeight, double dSymbolDy,
                              double dY) const;
    void DrawSwitchLink(Run& run, std::size_t nIndex, const CMenJinSwitchInfo& switchInfo, const cad::Point3d& ptSwitch,
                        double& dFirstSwitchX) const;

    const CStationModel& m_model;
};
