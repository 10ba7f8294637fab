#pragma once

#include "host/data/SheetData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace cad {

// Reads a workbook file, .xlsx or .xls told apart by its first bytes;
// cad::ComError when it is missing or not a workbook.
WorkbookData readWorkbookFile(const std::wstring& file);
// The .xlsx file written for a save to the given path: the path itself for
// .xlsx, beside it with .xlsx for .xls, .xlt, .xltx, .xlsm, with .xlsx
// added when there is no extension.
std::filesystem::path xlsxPathFor(const std::wstring& file);

// Refuses the file with the workbook error, saying why:
// "Excel cannot open the file 'NAME' because BECAUSE."
[[noreturn]] void cannotOpenWorkbook(const std::filesystem::path& file,
                                     const std::wstring& because = L"the file format or file extension is not valid");

// The readers and the writer of the two formats.
WorkbookData readXlsx(const std::filesystem::path& file);
WorkbookData readXls(const std::filesystem::path& file);
// Writes to a temporary file beside the target that then replaces it.
void writeXlsx(const std::vector<const SheetData*>& sheets, size_t activeSheet, const std::filesystem::path& file);

} // namespace cad
