#pragma once

// How devices are laid out in a rectangle: rows and columns and/or their
// spacings (the two flags say which), the row angle and the block rotation
// in radians, and the end margin.
struct CRectLayout {
    int Rows = 0;
    int Columns = 0;
    double RowSpacing = 0.0;
    double ColumnSpacing = 0.0;
    double RowAngle = 0.0;
    double Rotation = 0.0;
    double Margin = 0.0;
    bool CountFlag = true;
    bool SpacingFlag = false;
};
