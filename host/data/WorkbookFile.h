#pragma once

#include "host/data/SheetData.h"
#include "host/platform/InputFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cad {

// Reads a workbook file, .xlsx or .xls told apart by its first bytes;
// cad::ComError when it is missing, no regular file (a named pipe, a link to
// a device) or not a workbook.
WorkbookData readWorkbookFile(const std::wstring& file);
// The .xlsx file written for a save to the given path: the path itself for
// .xlsx, beside it with .xlsx for .xls, .xlt, .xltx, .xlsm, with .xlsx
// added when there is no extension.
std::filesystem::path xlsxPathFor(const std::wstring& file);

// Refuses the file with the workbook error, saying why:
// "Excel cannot open the file 'NAME' because BECAUSE."
[[noreturn]] void cannotOpenWorkbook(const std::filesystem::path& file,
                                     const std::wstring& because = L"the file format or file extension is not valid");

// Whether sheets of so many cells (their used ranges, or the blocks the
// .xls library lays out for them) are far more than a file of this size
// holds: more than 4,194,304 cells (a sheet of 2,048 by 2,048) and more
// than 8 a byte of the file. A program that walks the rows of a used range
// (DingEImport) would otherwise take minutes and gigabytes for a file of a
// few kilobytes with a value at each corner of its sheets.
bool cellsFarBeyondFile(uint64_t cells, uint64_t fileBytes);
// The text of the refusal of such a file.
inline constexpr const wchar_t* kCellsFarBeyondFile = L"its sheets claim far more cells than the file holds";

// The readers and the writer of the two formats. The readers read the file
// opened (InputFile), whatever stands at its name meanwhile.
WorkbookData readXlsx(const InputFile& file);
WorkbookData readXls(InputFile file);
// Writes to a temporary file beside the target that then replaces it.
void writeXlsx(const std::vector<const SheetData*>& sheets, size_t activeSheet, const std::filesystem::path& file);

} // namespace cad
