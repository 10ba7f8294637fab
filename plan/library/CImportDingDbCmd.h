#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/projectdb/CDingE.h"

#include <string>
#include <vector>

// DingEImport: replaces every pricing norm by the rows of a pricing-norm
// list (定额清单) workbook. The workbook is read whole before the table
// changes, and the table is replaced in one transaction, so a workbook that
// does not open or cannot be read leaves the norms as they were.
class CImportDingDbCmd : public CCommand {
public:
    void Execute() override;

    // The rows below the header of sheets 1 to 3 (fewer when the workbook
    // has fewer), columns A, B, C and G; false, with the reason in a message
    // box, when the workbook does not open or a sheet cannot be read.
    static bool ReadNorms(const std::wstring& strPath, std::vector<CDingE>& norms);
    // Reads the workbook, then replaces the norms; true when they were.
    static bool Import(const std::wstring& strPath);
    // The leading number of the cell's text to two decimals, halves up; 0
    // for a text without one.
    static double PriceOf(const std::wstring& strCell);
};
