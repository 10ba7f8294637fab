#pragma once

#include "appcommon/projectdb/CDevice.h"

#include "host/geometry/Point3d.h"

#include <set>
#include <string>
#include <vector>

class CSwitchTreeLayout;

// The nested boxes of the railway enquiry and integrated-display drawings:
// a non-terminal device is a box as tall as the column of its children,
// which stand to its right, each joined by a lead line with a centred cable
// label. The two drawings differ in the gap between a box and its column,
// the step down the column, and what they draw for some children.
class CRailwaySwitchColumnLayout {
public:
    struct Shape {
        // Gap = max(gap factor x box width, 3000).
        double dGapFactor;
        // Next child = max(step factor x child height, 3000) lower.
        double dStepFactor;
        // Each terminal has the axis-grid range of its plan position above it.
        bool bAxisRangeAboveTerminals;
        // Devices of this type stand behind a fibre-optic terminal box; 0
        // for none.
        int nOpticalSwitchType;
    };
    // A link leading back to a device already on the path from the top,
    // left out: a received drawing may hold a cycle of links.
    struct Cycle {
        std::wstring strParentNumber;
        std::wstring strChildNumber;
    };

    // Terminal symbols stand in slots at least this high.
    static constexpr double kMinSymbolHeight = 500.0;
    static constexpr double kFibreTerminalBoxWidth = 1500.0;
    static inline const wchar_t* const kFibreTerminalBoxName = L"光缆终端盒";

    // Draws through the frame, which must outlive the layout.
    CRailwaySwitchColumnLayout(CSwitchTreeLayout& frame, const Shape& shape);

    // One box with its column per top device, one below the other from the
    // insertion point.
    void DrawTrees(const std::vector<CDevice>& roots);
    // The device's box with its column; answers the box's height.
    double DrawSwitchBox(const CDevice& device, const cad::Point3d& ptTopLeft);
    // The children linked directly to the device, from the start point
    // (the box's top-right corner) down; answers the column's height, 0
    // when nothing is drawn.
    double DrawChildColumn(const CDevice& device, const cad::Point3d& ptStart, double dGap);
    // The terminal box, 800 left of the switch's box, the switch's box with
    // its column; answers the switch box's height (at least 1000).
    double DrawOpticalSwitch(const CDevice& device, const cad::Point3d& ptTopLeft);

    // A box is as wide as its number, at least 200; the gap to its column
    // is the shape's factor of that width, at least 3000.
    static double BoxWidth(const CDevice& device);
    double GapOf(double dBoxWidth) const;

    // The cycles met so far, in drawing order.
    const std::vector<Cycle>& GetCycles() const { return m_cycles; }

private:
    double DrawNonTerminalChild(const CDevice& child, const cad::Point3d& ptTopLeft);

    CSwitchTreeLayout& m_frame;
    Shape m_shape;
    std::set<CDeviceIdentity> m_path;
    std::vector<Cycle> m_cycles;
};
