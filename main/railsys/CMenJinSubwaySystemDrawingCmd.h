#pragma once

#include "main/railsys/CMenJinLoopDevice.h"
#include "main/railsys/CMenJinSystemDrawingCmd.h"

#include <map>
#include <string>
#include <vector>

class CTopologyMap;

// SubwayMenJinSystemDrawing: the access-control drawing of a metro station.
// The n-th ACS controller (5509) and the n-th ACS power module (5510) make
// one group: the two rectangles, then a row per loop of the power module
// with the combined-device drawing of every device on it, fed by an ACS bus
// and a power bus. Links of a loop whose cables differ from the loop's first
// link are listed in "回路连接线规格不一致.txt".
class CMenJinSubwaySystemDrawingCmd : public CMenJinSystemDrawingCmd {
public:
    static constexpr int kControllerType = 5509;
    static constexpr int kPowerModuleType = 5510;
    static constexpr int kInterfaceModuleType = 5511;

    CMenJinSubwaySystemDrawingCmd();
    ~CMenJinSubwaySystemDrawingCmd() override;

    void Execute() override;

    // The loops of each device with their links, first-link cables and
    // lengths; a later link whose cables differ from its loop's first link
    // adds a report line. False, with its message box, when a link has no
    // cables text.
    bool CollectLoops(const std::vector<CDevice>& devices, const CTopologyMap& topology,
                      std::vector<CMenJinLoopDevice>& loopDevices, std::vector<std::wstring>& reportLines) const;
    // Each device on a controller loop mapped to the first loop (controllers,
    // loops and links in order) that reaches it.
    static std::map<std::wstring, CMenJinLoopInfo> IndexAcsLoops(const std::vector<CMenJinLoopDevice>& controllers);
    // The point, the layer, the text style and the size of the largest ACS
    // interface module symbol. False when cancelled.
    bool PrepareDrawing();
    void DrawSystem(const std::vector<CMenJinLoopDevice>& powerModules,
                    const std::vector<CMenJinLoopDevice>& controllers,
                    const std::map<std::wstring, CMenJinLoopInfo>& acsLoops);

protected:
    double m_dModuleWidth = 0.0;
    double m_dModuleHeight = 0.0;

private:
    struct RowState;
    // The group's rectangles and rows; false when a device has no
    // combined-device drawing, which ends the drawing.
    bool DrawGroup(const CMenJinLoopDevice& powerModule, const CDevice& controller,
                   const std::map<std::wstring, CMenJinLoopInfo>& acsLoops, double& dY);
    bool DrawRowDevice(const CDeviceLink& link, const CMenJinLoopInfo& powerLoop, bool bLastLoop,
                       const std::map<std::wstring, CMenJinLoopInfo>& acsLoops, RowState& row);
    void DrawAcsLine(const std::map<std::wstring, cad::Point3d>& markers, const CDeviceIdentity& device,
                     const std::map<std::wstring, CMenJinLoopInfo>& acsLoops, RowState& row) const;
    // From the bus, or from the last device's power out, down beside the
    // device (left of dLeftX) to its power in; dRightX is where the next
    // device's line turns down.
    void DrawPowerLine(const std::map<std::wstring, cad::Point3d>& markers, double dLeftX, double dRightX,
                       const CMenJinLoopInfo& powerLoop, bool bLastLoop, RowState& row) const;
    // A label of the loop's cables at the middle of the segment.
    void AddLoopLabel(const cad::Point3d& ptA, const cad::Point3d& ptB, const CMenJinLoopInfo& loop) const;
};
