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
class CSysDwgLineLabel;
class CSysDwgTreeNode;
class CTopologyMap;

namespace cad {
class Entity;
}

// The ticketing drawing: a tree under each top-level optical-port switch
// (3001), switches drawn as boxes with their name. Its texts are a fifth of
// the tree's tallest leaf symbol high; a ticketing power device (3005) is
// drawn once per loop it feeds, beside that loop's devices.
class CPiaoWuLayout {
public:
    static constexpr int kHeadType = 3001;
    static constexpr int kPowerType = 3005;
    static constexpr double kLeafHeightTextRatio = 0.2;
    static constexpr const wchar_t* kLayer = L"票务系统图";
    static constexpr double kTextHeight = 300.0;

    // The quantities of the devices drawn come from the catalogue run.
    CPiaoWuLayout(const CStationModel& model, CGcslCatalogRun& catalog);

    std::vector<CDevice> GetHeadDevices() const;
    // Every head's tree one below the other from the point, into the pen.
    void Draw(const std::vector<CDevice>& heads, const cad::Point3d& pt, CStationDrawingFrame::Style& style,
              const CTopologyMap& topology, std::vector<std::wstring>& reportLines, CDrawingPen& pen) const;
    // The tree of one head from its top point; answers the point below
    // which the tree and its power symbols end. The style's text height
    // becomes the tree's (it stays for a tree without leaf symbols).
    cad::Point3d DrawHeadTree(const CDevice& head, const cad::Point3d& ptTop, CStationDrawingFrame::Style& style,
                              const CTopologyMap& topology, std::vector<std::wstring>& reportLines,
                              CDrawingPen& pen) const;
    // Per power device, per loop name (ignoring case) of its devices in
    // their order: a copy of its symbol right of the loop's devices, with a
    // trunk and a branch with its own cable label to each of them. Every
    // copy keeps the power device as its source; only the first carries its
    // quantity, so the tables count the device once. Answers the copies.
    std::vector<const cad::Entity*> DrawPowerGroups(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes,
                                                    double dLeafWidth, double dHorizontalGap,
                                                    const CTopologyMap& topology, const CSysDwgLineLabel& label,
                                                    std::vector<std::wstring>& reportLines, CDrawingPen& pen) const;

private:
    const CStationModel& m_model;
    CGcslCatalogRun& m_catalog;
    CStationTreeLayout m_tree;
};
