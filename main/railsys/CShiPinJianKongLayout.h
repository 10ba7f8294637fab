#pragma once

#include "main/railsys/CStationDrawingFrame.h"
#include "main/railsys/CStationTreeLayout.h"

#include <map>
#include <string>
#include <vector>

class CDevice;
class CDeviceIdentity;
class CDrawingPen;
class CGcslCatalogRun;
class CStationModel;
class CSysDwgTreeNode;
class CTopologyMap;

namespace cad {
class Entity;
}

// The railway video surveillance drawing: a tree under each top-level
// integrated video device (2001). Video optical transceivers (2005) are
// boxes with their name; children are sorted (CompareNodes); a power device
// (2004) is one box beside all the devices it feeds.
class CShiPinJianKongLayout {
public:
    static constexpr int kHeadType = 2001;
    static constexpr int kPowerType = 2004;
    static constexpr int kTransceiverType = 2005;
    static constexpr const wchar_t* kLayer = L"视频监控系统图";
    static constexpr double kTextHeight = 250.0;

    // The quantities of the devices drawn come from the catalogue run.
    CShiPinJianKongLayout(const CStationModel& model, CGcslCatalogRun& catalog);

    std::vector<CDevice> GetHeadDevices() const;
    // Every head's tree one below the other from the point, into the pen.
    void Draw(const std::vector<CDevice>& heads, const cad::Point3d& pt, const CStationDrawingFrame::Style& style,
              const CTopologyMap& topology, std::vector<std::wstring>& reportLines, CDrawingPen& pen) const;
    // The tree of one head from its top point; answers the point below
    // which the tree and its power boxes end.
    cad::Point3d DrawHeadTree(const CDevice& head, const cad::Point3d& ptTop,
                              const CStationDrawingFrame::Style& style, const CTopologyMap& topology,
                              std::vector<std::wstring>& reportLines, CDrawingPen& pen) const;
    // Per power device: a box with its material name as high as the devices
    // it feeds span, right of them, a line to each with the cable label of
    // that device's own link and route. Answers each box and its number.
    std::vector<const cad::Entity*> DrawPowerBoxes(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes,
                                                   double dLeafWidth, double dHorizontalGap,
                                                   const CStationDrawingFrame::Style& style,
                                                   const CTopologyMap& topology,
                                                   std::vector<std::wstring>& reportLines, CDrawingPen& pen) const;
    // The children of the node and of every node below it, by CompareNodes.
    void SortChildren(CSysDwgTreeNode& node) const;
    // True when a comes before b: transceivers first, by descending number;
    // then devices with a power supply, by the power device's descending
    // number; then the rest by descending number (numbers ignoring case).
    bool CompareNodes(const CSysDwgTreeNode& a, const CSysDwgTreeNode& b) const;

private:
    struct SortKey;

    const CStationModel& m_model;
    CGcslCatalogRun& m_catalog;
    CStationTreeLayout m_tree;
};
