#pragma once

#include "main/railsys/CSwitchTreeSystemDrawingCmd.h"

#include <vector>

// SubwayAFCGDSystemDrawing: the power distribution of a metro station's AFC
// equipment (sub-system 14). Every distribution box (6507), then every
// earthing terminal (6508), without parent is a box on the left with a row
// per loop and a row per device fed directly, joined to it by bus lines;
// each loop row carries one label that adds up the lengths of its links.
class CAFCGongDianSystemDrawingCmd : public CSwitchTreeSystemDrawingCmd {
public:
    static constexpr int kDistributionBoxType = 6507;
    static constexpr int kEarthingTerminalType = 6508;
    static constexpr int kSubSystemCode = 14;

    CAFCGongDianSystemDrawingCmd();
    ~CAFCGongDianSystemDrawingCmd() override;

    void Execute() override;

    // The box with its rows and bus lines; answers the tree's height.
    double DrawDistributionTree(const CDevice& device, const cad::Point3d& ptTopLeft, const CTopologyMap& topology);
    // The devices on one loop at a constant step; answers the row's height.
    double DrawLoopRow(const std::vector<CDeviceLink>& links, const cad::Point3d& ptRowStart, double dStep,
                       double dMinHeight, const CTopologyMap& topology);
    // One device fed without loop. A child whose device is not found gets a
    // box captioned "编号获取失败", without quantity or source identity, so
    // that the broken link shows.
    double DrawDirectChild(const CDeviceLink& link, const cad::Point3d& ptRowStart, double dStep, double dMinHeight,
                           const CTopologyMap& topology);
    // Folds a link's cables into the row's one item: the first item of the
    // first link with cables, the first items of the later links adding
    // their lengths.
    static void MergeRowCableItem(std::vector<CDimensionItem>& rowItems, const std::vector<CDimensionItem>& linkItems);
    // The device's symbol centred on its own height below the anchor; the
    // height out is raised to the minimum, the width is the symbol's.
    cad::ObjectId DrawPowerDeviceSymbol(const cad::Point3d& ptAnchor, const CDevice& device, double dMinHeight,
                                        double& dHeight, double& dWidth);

private:
    // A device hanging below the anchor: a box (m high, as wide as its
    // number, at least m) or, for a terminal, its symbol; answers its height.
    double DrawRowDevice(const cad::Point3d& ptAnchor, const CDevice& device, double dMinHeight);
};
