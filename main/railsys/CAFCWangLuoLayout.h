#pragma once

#include "appcommon/projectdb/CDevice.h"

#include "host/geometry/Point3d.h"

#include <vector>

class CSwitchTreeLayout;

// The metro AFC network. Each root switch is a box with one row per loop
// to its right; the sub-switches of a row are chained into a ring by their
// two drops, each with its column of terminal symbols. Each emergency-button
// control module is a box with one row of terminal symbols per loop.
class CAFCWangLuoLayout {
public:
    static constexpr int kAfcSubSystem = 14;          // 地铁AFC
    static constexpr int kAfcSwitchType = 6501;       // 交换机
    static constexpr int kAfcButtonModuleType = 6502; // 紧急按钮控制模块

    // Draws through the frame, which must outlive the layout.
    explicit CAFCWangLuoLayout(CSwitchTreeLayout& frame);

    // The trees of the root switches, or of the modules, one below the other
    // from the point, which ends below the last one.
    void DrawSwitchTrees(const std::vector<CDevice>& switches, cad::Point3d& pt);
    void DrawModuleTrees(const std::vector<CDevice>& modules, cad::Point3d& pt);

    // The root with its rows of sub-switch rings; the tree's height.
    double DrawSwitchTree(const CDevice& root, const cad::Point3d& ptTopLeft);
    // A sub-switch with its column of terminals; its height and width.
    void DrawSwitchGroup(const CDevice& device, const cad::Point3d& ptTopLeft, double& dHeight, double& dWidth);
    // The terminals linked to the switch without loop, one below the other;
    // the lead lines' left ends go to the points.
    void DrawTerminalColumn(const CDevice& device, const cad::Point3d& ptStart, double dGap, double dMinHeight,
                            double& dHeight, double& dWidth, cad::Point3dArray& points);
    // The module with its rows of terminals; the tree's height.
    double DrawModuleTree(const CDevice& module, const cad::Point3d& ptTopLeft);
    // A row per loop of the module; their starts go to the points.
    void DrawLoopRows(const CDevice& module, const cad::Point3d& ptStart, double dGap, double dMinHeight,
                      double& dHeight, cad::Point3dArray& points);
    // The terminals of the links hanging from a row line; the row's height.
    double DrawTerminalRow(const std::vector<CDeviceLink>& links, const cad::Point3d& ptRowStart, double dStep,
                           double dMinHeight);

private:
    CSwitchTreeLayout& m_frame;
};
