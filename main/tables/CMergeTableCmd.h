#pragma once

#include "appcommon/CCommand.h"

// MergeTable: the selected tables of the drawing merged into one new
// quantity table, which keeps the handles of its sources and is joined to
// each of them by a line on a layer that does not plot. The sources stay.
class CMergeTableCmd : public CCommand {
public:
    CMergeTableCmd();
    ~CMergeTableCmd() override;

    void Execute() override;
};
