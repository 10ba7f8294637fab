#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

// MergeTable: the selected tables of the drawing merged into one new
// quantity table, which keeps the handles of its sources and is joined to
// each of them by a line on a layer that does not plot. The sources stay.
class CMergeTableCmd : public CCommand {
public:
    CMergeTableCmd();
    ~CMergeTableCmd() override;

    void Execute() override;

    static constexpr const wchar_t* kConnectionLayer = L"表格连接线";

    // From the point of the merged table's outline nearest to each source's
    // outline point nearest to the merged table's middle, on the connection
    // layer (made with colour 7 when missing, set not to plot).
    static void DrawConnectionLines(const cad::ObjectId& tableId, const cad::ObjectIdArray& sourceIds);
};
