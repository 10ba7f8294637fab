#pragma once

#include "main/railsys/CStationTreeDrawingCmd.h"

// PiaoWuSystemDrawing: the ticketing drawing, a tree under each top-level
// optical-port switch (3001). Its texts are a fifth of the tree's tallest
// leaf symbol high; a ticketing power device (3005) is drawn once per loop
// it feeds, beside that loop's devices.
class CPiaoWuSystemDrawingCmd : public CStationTreeDrawingCmd {
public:
    static constexpr int kHeadType = 3001;
    static constexpr int kPowerType = 3005;
    static constexpr double kLeafHeightTextRatio = 0.2;

    CPiaoWuSystemDrawingCmd();
    ~CPiaoWuSystemDrawingCmd() override;

    // Per power device, per loop name (ignoring case) of its devices in
    // their order: a copy of its symbol right of the loop's devices, with a
    // trunk and a branch with its own cable label to each of them. Every
    // copy keeps the power device as its source; only the first carries its
    // quantity, so the tables count the device once.
    cad::ObjectIdArray DrawPowerGroups(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes, double dLeafWidth,
                                       double dHorizontalGap, const CTopologyMap& topology,
                                       const CSysDwgLineLabel& label, std::vector<std::wstring>& reportLines);

protected:
    void AdaptToLeafHeight(double dLeafHeight) override;
    cad::ObjectIdArray DrawPowerDevices(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes, double dLeafWidth,
                                        double dHorizontalGap, const CTopologyMap& topology,
                                        const CSysDwgLineLabel& label,
                                        std::vector<std::wstring>& reportLines) override;
};
