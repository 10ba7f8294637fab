/*
 * Reads font properties from the first cell of a block and writes them to every cell, through
 * ExcelRange's firstFormat and format. Setters that can refuse a value do so before any cell
 * changes.
 */
#include "host/data/ExcelFont.h"

#include "host/data/DataErrors.h"

namespace cad {

bool ExcelFont::bold() const
{
    return range_.firstFormat().bold;
}

void ExcelFont::setBold(bool bold) const
{
    range_.format([&](int32_t, int32_t, CellFormat& f) { f.bold = bold; });
}

bool ExcelFont::italic() const
{
    return range_.firstFormat().italic;
}

void ExcelFont::setItalic(bool italic) const
{
    range_.format([&](int32_t, int32_t, CellFormat& f) { f.italic = italic; });
}

double ExcelFont::size() const
{
    return range_.firstFormat().fontSize;
}

void ExcelFont::setSize(double points) const
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well; 1 and 409 themselves are accepted.
    if (!(points >= 1 && points <= 409))
        dataerror::workbook(L"Unable to set the Size property of the Font class");
    range_.format([&](int32_t, int32_t, CellFormat& f) { f.fontSize = points; });
}

std::wstring ExcelFont::name() const
{
    return range_.firstFormat().fontName;
}

void ExcelFont::setName(const std::wstring& name) const
{
    if (name.empty())
        dataerror::workbook(L"Unable to set the Name property of the Font class");
    range_.format([&](int32_t, int32_t, CellFormat& f) { f.fontName = name; });
}

} // namespace cad
