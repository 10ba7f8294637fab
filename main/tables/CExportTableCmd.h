#pragma once

#include "appcommon/CCommand.h"

#include <string>
#include <vector>

class OstrelDwgTable;

// ExportTable: the body rows of a picked quantity table "工程数量表" to a
// comma-separated file (GBK, CR LF) the user names. A file that cannot be
// written is reported, and no success is claimed.
class CExportTableCmd : public CCommand {
public:
    CExportTableCmd();
    ~CExportTableCmd() override;

    void Execute() override;

    // The file's lines for the table; none for a table of another name
    // (with the message) or of too few columns.
    static std::vector<std::wstring> TableLines(const OstrelDwgTable* pTable);
};
