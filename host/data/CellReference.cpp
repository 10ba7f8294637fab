#include "host/data/CellReference.h"

#include "host/data/ExcelConstants.h"

namespace cad {

std::wstring columnLetters(int32_t column)
{
    std::wstring letters;
    for (int32_t n = column; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<wchar_t>(L'A' + (n - 1) % 26));
    return letters;
}

std::wstring absoluteAddress(int32_t row, int32_t column)
{
    return L"$" + columnLetters(column) + L"$" + std::to_wstring(row);
}

bool parseCellReference(std::string_view text, int32_t& row, int32_t& column)
{
    size_t i = 0;
    int64_t c = 0, r = 0;
    for (; i < text.size() && text[i] >= 'A' && text[i] <= 'Z' && c <= xl::maxColumns; ++i)
        c = c * 26 + (text[i] - 'A' + 1);
    const size_t letters = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && r <= xl::maxRows; ++i)
        r = r * 10 + (text[i] - '0');
    if (letters == 0 || i == letters || i != text.size() || c > xl::maxColumns || r < 1 || r > xl::maxRows)
        return false;
    row = static_cast<int32_t>(r);
    column = static_cast<int32_t>(c);
    return true;
}

} // namespace cad
