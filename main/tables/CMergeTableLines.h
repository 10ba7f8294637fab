#pragma once

#include "host/base/ObjectId.h"

// The lines that join a merged table to its sources, on a layer that does
// not plot.
class CMergeTableLines {
public:
    static constexpr const wchar_t* kLayer = L"表格连接线";

    // From the point of the merged table's outline nearest to each source's
    // outline point nearest to the merged table's middle, on the layer (made
    // with colour 7 when missing, set not to plot).
    static void DrawConnectionLines(const cad::ObjectId& tableId, const cad::ObjectIdArray& sourceIds);
};
