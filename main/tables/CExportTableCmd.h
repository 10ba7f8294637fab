#pragma once

#include "appcommon/CCommand.h"

#include <string>
#include <vector>

class OstrelDwgTable;

// ExportTable: the body rows of a picked quantity table "工程数量表" to a
// comma-separated file (GBK, CR LF) the user names. A table that cannot be
// exported, a file that was kept or cannot be written are reported (and
// fail a run nobody watches), and no success is claimed; a cancel is the
// user's choice and says nothing.
class CExportTableCmd : public CCommand {
public:
    CExportTableCmd();
    ~CExportTableCmd() override;

    void Execute() override;

    // The file's lines for the table; none for a table of another name
    // (with the message) or of too few columns, each a refusal.
    static std::vector<std::wstring> TableLines(const OstrelDwgTable* pTable);
};
