#pragma once

#include "main/railsys/CMenJinDrawingStyle.h"
#include "main/railsys/CMenJinLoopDevice.h"
#include "main/railsys/CMenJinNote.h"

#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

class CDrawingPen;
class CMenJinCombinedDrawings;
class CStationModel;
class CTopologyMap;

// The access-control drawing of a metro station, laid out from the station
// model into a pen. The n-th ACS controller (5509) and the n-th ACS power
// module (5510) make one group: the two rectangles, then a row per loop of
// the power module with the combined-device drawing of every device on it,
// fed by an ACS bus and a power bus.
class CMenJinSubwayLayout {
public:
    static constexpr int kControllerType = 5509;
    static constexpr int kPowerModuleType = 5510;
    static constexpr int kInterfaceModuleType = 5511;

    struct Setting {
        cad::Point3d ptInsert;
        CMenJinDrawingStyle style;
    };

    // The model stays the caller's.
    explicit CMenJinSubwayLayout(const CStationModel& model);

    // The loops of each device with their links, first-link cables and
    // lengths from the topology; a later link whose cables differ from its
    // loop's first link adds a report line. False at a link without cables
    // text.
    bool CollectLoops(const std::vector<CDevice>& devices, const CTopologyMap& topology,
                      std::vector<CMenJinLoopDevice>& loopDevices, std::vector<std::wstring>& reportLines) const;
    // Each device on a controller loop mapped to the first loop (controllers,
    // loops and links in order) that reaches it.
    static std::map<std::wstring, CMenJinLoopInfo> IndexAcsLoops(const std::vector<CMenJinLoopDevice>& controllers);
    // The size of the largest ACS interface module symbol, which every size
    // of the drawing is a multiple of.
    void ModuleSize(double& dWidth, double& dHeight) const;
    // The groups, one per pair; a device without its combined-device drawing
    // ends the drawing. Everything goes into the pen, the combined-device
    // drawings copied through combined.
    std::vector<CMenJinNote> DrawSystem(const std::vector<CMenJinLoopDevice>& powerModules,
                                        const std::vector<CMenJinLoopDevice>& controllers,
                                        const std::map<std::wstring, CMenJinLoopInfo>& acsLoops,
                                        const Setting& setting, CMenJinCombinedDrawings& combined,
                                        CDrawingPen& pen) const;

private:
    struct Run;
    struct RowState;
    // The group's rectangles and rows; false when a device has no
    // combined-device drawing.
    bool DrawGroup(Run& run, const CMenJinLoopDevice& powerModule, const CDevice& controller, double& dY) const;
    bool DrawRowDevice(Run& run, const CDeviceLink& link, const CMenJinLoopInfo& powerLoop, bool bLastLoop,
                       RowState& row) const;
    void DrawAcsLine(Run& run, const std::map<std::wstring, cad::Point3d>& markers, const CDeviceIdentity& device,
                     RowState& row) const;
    // From the bus, or from the last device's power out, down beside the
    // device (left of dLeftX) to its power in; dRightX is where the next
    // device's line turns down.
    void DrawPowerLine(Run& run, const std::map<std::wstring, cad::Point3d>& markers, double dLeftX, double dRightX,
                       const CMenJinLoopInfo& powerLoop, bool bLastLoop, RowState& row) const;
    // A label of the loop's cables at the middle of the segment.
    void AddLoopLabel(Run& run, const cad::Point3d& ptA, const cad::Point3d& ptB, const CMenJinLoopInfo& loop) const;

    const CStationModel& m_model;
};
