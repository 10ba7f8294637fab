#pragma once

#include "appcommon/CCommand.h"

// ExtractTextTable: a quantity table that exists only as texts between
// drawn lines made into a quantity table entity. Rows and columns come from
// the extents of the selected texts alone; the user corrects the cell texts
// in dialog 255 before the table is drawn.
class CExtractTextTableCmd : public CCommand {
public:
    CExtractTextTableCmd();
    ~CExtractTextTableCmd() override;

    void Execute() override;
};
