#pragma once

#include "appcommon/CCommand.h"

#include <string>

class CMergeTableRows;

// MultiDwgMergeTable: the quantity tables ("工程数量表") of the chosen
// drawing files merged into one new table of the current drawing, on the
// layer "材料表". A drawing open in the host is read from its document,
// unsaved changes included; a file that cannot be read is named on the
// command line and left out.
class CMultiDwgMergeTableCmd : public CCommand {
public:
    CMultiDwgMergeTableCmd();
    ~CMultiDwgMergeTableCmd() override;

    void Execute() override;

    // False, with the file and the reason on the command line, when the
    // file could not be read.
    static bool AddDrawingTables(const std::wstring& strPath, CMergeTableRows& rows);
};
