#pragma once

#include "appcommon/projectdb/CDevice.h"

#include "host/geometry/Point3d.h"

#include <vector>

class CDimensionItem;
class CSwitchTreeLayout;

// The power distribution of a metro station's AFC equipment: every
// distribution box, then every earthing terminal, without parent is a box
// on the left with a row per loop and a row per device fed directly, joined
// to it by bus lines; each loop row carries one label that adds up the
// lengths of its links.
class CAFCGongDianLayout {
public:
    static constexpr int kDistributionBoxType = 6507;
    static constexpr int kEarthingTerminalType = 6508;
    static constexpr int kSubSystemCode = 14;

    // Draws through the frame, which must outlive the layout.
    explicit CAFCGongDianLayout(CSwitchTreeLayout& frame);

    // The boxes' trees, then the terminals', one below the other from the
    // insertion point.
    void DrawTrees(const std::vector<CDevice>& boxes, const std::vector<CDevice>& terminals);
    // The box with its rows and bus lines; answers the tree's height.
    double DrawDistributionTree(const CDevice& device, const cad::Point3d& ptTopLeft);
    // The devices on one loop at a constant step; answers the row's height.
    double DrawLoopRow(const std::vector<CDeviceLink>& links, const cad::Point3d& ptRowStart, double dStep,
                       double dMinHeight);
    // One device fed without loop. A child whose device is not found gets a
    // box captioned "编号获取失败", without quantity or source identity, so
    // that the broken link shows.
    double DrawDirectChild(const CDeviceLink& link, const cad::Point3d& ptRowStart, double dStep, double dMinHeight);
    // Folds a link's cables into the row's one item: the first item of the
    // first link with cables, the first items of the later links adding
    // their lengths.
    static void MergeRowCableItem(std::vector<CDimensionItem>& rowItems, const std::vector<CDimensionItem>& linkItems);

private:
    // A device hanging below the anchor: a box (m high, as wide as its
    // number, at least m) or, for a terminal, its symbol centred on its own
    // height; answers its height, raised to the minimum.
    double DrawRowDevice(const cad::Point3d& ptAnchor, const CDevice& device, double dMinHeight);

    CSwitchTreeLayout& m_frame;
};
