#pragma once

#include "appcommon/CCommand.h"

// ImportTable: a comma-separated file of quantity rows (as ExportTable
// writes them) drawn as a new quantity table "工程数量表" where the user
// picks; short lines are named and skipped.
class CImportTableCmd : public CCommand {
public:
    CImportTableCmd();
    ~CImportTableCmd() override;

    void Execute() override;
};
