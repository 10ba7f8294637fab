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

    // The lines from the merged table to each of its sources
    // (CMergeTableLines).
    static void DrawConnectionLines(const cad::ObjectId& tableId, const cad::ObjectIdArray& sourceIds);
};
