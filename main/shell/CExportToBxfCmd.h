#pragma once

#include "appcommon/CCommand.h"

// ExportToBxf: the trays, fittings, conduit paths and devices the user
// selects, measured from a base point the user picks and names, into a BXF
// exchange file the user chooses. The drawing is only read.
class CExportToBxfCmd : public CCommand {
public:
    CExportToBxfCmd();
    ~CExportToBxfCmd() override;

    void Execute() override;
};
