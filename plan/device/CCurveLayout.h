#pragma once

// How devices are laid out along a line or an arc: a count or a spacing
// (count mode when the count was chosen), the block rotation in radians,
// the end margin and whether wires join the devices.
struct CCurveLayout {
    int Count = 0;
    double Spacing = 0.0;
    double Rotation = 0.0;
    double Margin = 0.0;
    bool CountMode = true;
    bool ConnectWires = true;
};
