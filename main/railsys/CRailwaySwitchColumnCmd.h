#pragma once

#include "main/railsys/CRailwaySystemDrawingCmd.h"

#include <set>

// The nested boxes of the enquiry and integrated-display drawings: a
// non-terminal device is a box as tall as the column of its children, which
// stand to its right, each joined by a lead line with a centred cable label.
// The two drawings differ in the gap between a box and its column, the step
// down the column, and what they draw for some children.
class CRailwaySwitchColumnCmd : public CRailwaySystemDrawingCmd {
public:
    struct ColumnSizes {
        // Gap = max(gap factor x box width, 3000).
        double dGapFactor;
        // Next child = max(step factor x child height, 3000) lower.
        double dStepFactor;
    };

    // Terminal symbols stand in slots at least this high.
    static constexpr double kMinSymbolHeight = 500.0;

    ~CRailwaySwitchColumnCmd() override;

    // The device's box with its column; answers the box's height.
    double DrawSwitchBox(const CDevice& device, const cad::Point3d& ptTopLeft, const CTopologyMap& topology);
    // The children linked directly to the device, from the start point
    // (the box's top-right corner) down; answers the column's height, 0
    // when nothing is drawn. A child already on the path from the top is
    // named on the command line and left out: a received drawing may hold a
    // cycle of links.
    double DrawChildColumn(const CDevice& device, const cad::Point3d& ptStart, double dGap, double dMinHeight,
                           const CTopologyMap& topology);

    // A box is as wide as its number, at least 200; the gap to its column
    // is the command's factor of that width, at least 3000.
    static double BoxWidth(const CDevice& device);
    double GapOf(double dBoxWidth) const;

protected:
    CRailwaySwitchColumnCmd(const Settings& settings, const ColumnSizes& sizes);

    // What stands for a non-terminal child at the top-left point; answers
    // its height.
    virtual double DrawNonTerminalChild(const CDevice& child, const cad::Point3d& ptTopLeft,
                                        const CTopologyMap& topology);
    double DrawRootTree(const CDevice& root, const cad::Point3d& ptTopLeft, const CTopologyMap& topology) override;
    // Called after a terminal's symbol (width dSymbolWidth) was drawn at the
    // top-left point.
    virtual void OnTerminalDrawn(const CDevice& child, const cad::Point3d& ptTopLeft, double dSymbolWidth);

private:
    ColumnSizes m_sizes;
    std::set<CDeviceIdentity> m_path;
};
