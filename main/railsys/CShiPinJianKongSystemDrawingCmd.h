#pragma once

#include "main/railsys/CStationTreeDrawingCmd.h"

// ShiPinJianKongSystemDrawing: the railway video surveillance drawing, a
// tree under each top-level integrated video device (2001). Video optical
// transceivers (2005) are boxes with their name; children are sorted
// (CompareNodes); a power device (2004) is one box beside all the devices
// it feeds.
class CShiPinJianKongSystemDrawingCmd : public CStationTreeDrawingCmd {
public:
    static constexpr int kHeadType = 2001;
    static constexpr int kPowerType = 2004;
    static constexpr int kTransceiverType = 2005;

    CShiPinJianKongSystemDrawingCmd();
    ~CShiPinJianKongSystemDrawingCmd() override;

    // Per power device: a box with its material name as high as the devices
    // it feeds span, right of them, a line to each with the cable label of
    // that device's own link and route.
    cad::ObjectIdArray DrawPowerBoxes(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes, double dLeafWidth,
                                      double dHorizontalGap, const CTopologyMap& topology,
                                      std::vector<std::wstring>& reportLines);
    // The children of the node and of every node below it, by CompareNodes.
    static void SortChildren(CSysDwgTreeNode& node);
    // True when a comes before b: transceivers first, by descending number;
    // then devices with a power supply, by the power device's descending
    // number; then the rest by descending number (numbers ignoring case).
    static bool CompareNodes(const CSysDwgTreeNode& a, const CSysDwgTreeNode& b);

protected:
    void OrderChildren(CSysDwgTreeNode& node) override;
    cad::ObjectIdArray DrawPowerDevices(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes, double dLeafWidth,
                                        double dHorizontalGap, const CTopologyMap& topology,
                                        const CSysDwgLineLabel& label,
                                        std::vector<std::wstring>& reportLines) override;
};
