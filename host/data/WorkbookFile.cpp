/*
 * Picks the reader for a workbook file and holds the checks, refusals and path rules around it.
 * readWorkbookFile opens the file once and hands that same open file to the reader, so the bytes
 * tested belong to the file that is read.
 */
#include "host/data/WorkbookFile.h"

#include "host/data/DataErrors.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

WorkbookData readWorkbookFile(const std::wstring& file)
{
    if (!pathExists(file))
        dataerror::workbook(L"'" + file + L"' could not be found. Check the spelling of the file name, and verify "
                                           L"that the file location is correct.");
    const std::filesystem::path path = fsPath(file);
    InputFile input(path);
    if (!input.isOpen())
        cannotOpenWorkbook(path, input.errorMessage());
    char magic[4] = {};
    input.readAt(0, magic, sizeof magic);
    // The contents decide, not the extension. The length is given because magic has no terminating
    // zero.
    if (std::string_view(magic, 4) == std::string_view("PK\x03\x04", 4))
        return readXlsx(input);
    if (std::string_view(magic, 4) == std::string_view("\xD0\xCF\x11\xE0", 4))
        return readXls(std::move(input));
    // Reached for any other start, with the default reason.
    cannotOpenWorkbook(path);
}

// Below 524,288 bytes the fixed limit governs, above it the size does: 1,000,000 bytes allow
// 8,000,000 cells. A count equal to the limit still passes.
bool cellsFarBeyondFile(uint64_t cells, uint64_t fileBytes)
{
    constexpr uint64_t kCellsAnyFileMayHold = uint64_t(1) << 22;
    constexpr uint64_t kCellsPerByte = 8;
    return cells > std::max(kCellsAnyFileMayHold, kCellsPerByte * fileBytes);
}

// The reason is set inside a sentence, so it should come without a closing period.
void cannotOpenWorkbook(const std::filesystem::path& file, const std::wstring& because)
{
    dataerror::workbook(L"Excel cannot open the file '" + fromFsPath(file.filename()) + L"' because " + because + L".");
}

// "PLAN.XLS" becomes "PLAN.xlsx" and "plan" becomes "plan.xlsx"; other extensions, such as ".csv",
// stay as they are.
std::filesystem::path xlsxPathFor(const std::wstring& file)
{
    std::filesystem::path path = fsPath(file);
    const std::wstring extension = fromFsPath(path.extension());
    for (const wchar_t* replaced : {L".xls", L".xlt", L".xltx", L".xlsm"})
        if (equalsNoCase(extension, replaced))
            return path.replace_extension(".xlsx");
    if (extension.empty())
        path += ".xlsx";
    return path;
}

} // namespace cad
