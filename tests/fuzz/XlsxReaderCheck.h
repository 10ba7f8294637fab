#pragma once

#include "host/data/ExcelApplication.h"
#include "host/data/ExcelConstants.h"
#include "host/data/ExcelRange.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorkbooks.h"
#include "host/data/ExcelWorksheet.h"
#include "host/data/ExcelWorksheets.h"
#include "host/platform/ComError.h"

#include <zip.h>

#include <unistd.h>

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// What reading any parts of a workbook must hold, shared by the fuzz target
// and the test that replays the inputs it found: a workbook is refused with
// the spreadsheet application's error and a text, or it opens with every
// cell and merged block inside the sheet's limits, and its sheets answer
// their used range and its corner cells.
//
// Input: the parts of a workbook file, in this order, separated by a line
// "--8<--": the sheet (xl/worksheets/sheet1.xml), the shared strings, the
// styles and the workbook (xl/workbook.xml). A part left out is not in the
// file, except the workbook, which then names the one sheet. An input that
// starts as an archive does ("PK\3\4") is the workbook file itself, so
// that the archive's own sizes and streams are tried too (an inflated part
// of gigabytes takes kilobytes).
namespace xlsxfuzz {

constexpr std::string_view kPartSeparator = "\n--8<--\n";
constexpr std::string_view kArchiveStart = "PK\3\4";

constexpr std::string_view kWorkbookXml =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

constexpr std::string_view kRelationsXml =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";

// The parts and the names they take in the file.
inline std::array<std::string_view, 4> splitParts(std::string_view bytes)
{
    std::array<std::string_view, 4> parts{};
    for (std::size_t i = 0; i < parts.size() && bytes.data(); ++i) {
        const std::size_t end = bytes.find(kPartSeparator);
        parts[i] = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + kPartSeparator.size());
    }
    return parts;
}

inline bool addPart(zipFile zip, const char* name, std::string_view data)
{
    if (zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_SPEED) != ZIP_OK)
        return false;
    const bool written = zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

// Writes the workbook file of the bytes; false when it cannot be written.
inline bool writeWorkbook(std::string_view bytes, const std::filesystem::path& file)
{
    const std::array<std::string_view, 4> parts = splitParts(bytes);
    zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool written = addPart(zip, "xl/workbook.xml", parts[3].data() ? parts[3] : kWorkbookXml) &&
                   addPart(zip, "xl/_rels/workbook.xml.rels", kRelationsXml) &&
                   addPart(zip, "xl/worksheets/sheet1.xml", parts[0]);
    if (parts[1].data())
        written = written && addPart(zip, "xl/sharedStrings.xml", parts[1]);
    if (parts[2].data())
        written = written && addPart(zip, "xl/styles.xml", parts[2]);
    return zipClose(zip, nullptr) == ZIP_OK && written;
}

inline bool insideTheSheet(std::int64_t row, std::int64_t column)
{
    return row >= 1 && row <= cad::xl::maxRows && column >= 1 && column <= cad::xl::maxColumns;
}

// Opens the workbook as the import of a device list does: "" when every
// sheet's used range (all its cells and merged blocks) lies inside the
// sheet and its corner cells read.
inline std::string openedWorkbookFault(const std::wstring& file)
{
    // Quitting closes the workbooks, which hold the application.
    struct QuitAtEnd {
        std::shared_ptr<cad::ExcelApplication> app = cad::ExcelApplication::create();
        ~QuitAtEnd() { app->quit(); }
    } running;
    const cad::ExcelWorksheets sheets = running.app->workbooks().open(file, true)->worksheets();
    for (std::int32_t i = 1; i <= sheets.count(); ++i) {
        const cad::ExcelRange used = sheets.item(i)->usedRange();
        const cad::CellArea& area = used.area();
        if (!insideTheSheet(area.row, area.column) || !insideTheSheet(area.lastRow(), area.lastColumn()))
            return "a used range outside the sheet";
        used.item(used.rowCount(), used.columnCount()).value().toText();
    }
    return std::string();
}

// What opening a workbook file written for the check did: "" when it was
// refused with the application's error and a text or opened soundly. The
// file is removed.
inline std::string writtenWorkbookFault(const std::filesystem::path& file)
{
    std::string fault;
    try {
        fault = openedWorkbookFault(file.wstring());
    } catch (const cad::ComError& e) {
        if (e.description().empty())
            fault = "a refusal without a text";
    } catch (const std::exception& e) {
        fault = std::string("an exception other than the application's error: ") + e.what();
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return fault;
}

// "" when the bytes hold; the workbook file is written into the folder.
inline std::string xlsxReaderFault(std::string_view bytes, const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / ("fuzz-" + std::to_string(::getpid()) + ".xlsx");
    const bool written = bytes.starts_with(kArchiveStart)
                             ? static_cast<bool>(std::ofstream(file, std::ios::binary) << bytes)
                             : writeWorkbook(bytes, file);
    if (!written)
        return std::string();
    return writtenWorkbookFault(file);
}

} // namespace xlsxfuzz
