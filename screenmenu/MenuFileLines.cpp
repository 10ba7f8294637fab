/*
 * Turns a text file into lines and a line into its bracketed fields. Callers pass each line
 * through IsSkippedLine before Fields, so brackets inside a comment are not read as fields.
 */
#include "screenmenu/MenuFileLines.h"

#include "common/base/CIniText.h"
#include "common/base/CStringUtil.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"
#include "host/platform/Path.h"


bool MenuFileLines::Read(const std::wstring& path, std::vector<std::wstring>& lines)
{
    std::string bytes;
    if (!cad::readInputFile(cad::fsPath(cad::resolvePath(path)), bytes, cad::inputLimit::text))
        return false;
    lines = CIniText::SplitLines(cad::decodeText(bytes));
    return true;
}

std::wstring MenuFileLines::Trim(const std::wstring& text, const wchar_t* blanks)
{
    const std::size_t first = text.find_first_not_of(blanks);
    // Without this return, substr would get npos as its start and throw std::out_of_range.
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool MenuFileLines::IsSkippedLine(std::wstring& line)
{
    // Trimmed first, so that an indented comment marker still stands at the start.
    line = Trim(line, L" \t\r\n\v\f");
    if (line.empty() || line.starts_with(L"***") || line.starts_with(L"//"))
        return true;
    if (const std::size_t comment = line.find(L"//"); comment != std::wstring::npos)
        line.erase(comment);
    return false;
}

bool MenuFileLines::Fields(const std::wstring& line, std::vector<std::wstring>& fields)
{
    fields.clear();
    const std::size_t open = line.find(L'[');
    const std::size_t close = line.find(L']');
    if (open == std::wstring::npos || close == std::wstring::npos)
        return false;
    // For "x[a, b,]" open is 1 and close is 7, so "a, b," is split into "a", "b" and an empty
    // field. A ']' ahead of the '[' splits an empty text, as the length would otherwise wrap
    // round.
    CStringUtil::Split(close > open ? line.substr(open + 1, close - open - 1) : std::wstring(), L",", fields, true);
    for (std::wstring& field : fields)
        field = Trim(field, L" ");
    return true;
}
