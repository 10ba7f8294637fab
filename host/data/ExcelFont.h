/*
 * Gives a block of cells its font properties; it holds its own copy of the range, whose sheet
 * pointer is shared, so setters can be const and still change the sheet.
 */
#pragma once

#include "host/CadApi.h"
#include "host/data/ExcelRange.h"

#include <string>

namespace cad {

// The font of a block of cells.
class CAD_API ExcelFont {
public:
    explicit ExcelFont(ExcelRange range) : range_(std::move(range)) {}

    bool bold() const;
    void setBold(bool bold) const;
    bool italic() const;
    void setItalic(bool italic) const;
    double size() const;
    void setSize(double points) const;
    std::wstring name() const;
    void setName(const std::wstring& name) const;

private:
    ExcelRange range_;
};

} // namespace cad
