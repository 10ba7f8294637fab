#pragma once

#include "common/table/CTableCell.h"

#include "host/base/ObjectId.h"

#include <vector>

// What the table editor takes from a drawing table and gives back: the
// cells row by row, the text settings (heights in paper units), the sizes
// in drawing units, and on the way back whether the table is to size
// itself.
class CEditDwgTableData {
public:
    std::vector<std::vector<CTableCell>> cells;
    double dTitleTextHeight = 3.5;
    double dBodyTextHeight = 3.5;
    double dWidthFactor = 0.7;
    int nTextColorIndex = 7;
    double dBorderWidth = 0.0;
    cad::ObjectId textStyleId;
    bool bShowRegion = false;
    std::vector<double> rowHeights;
    std::vector<double> columnWidths;
    bool bAutoSize = true;
};
