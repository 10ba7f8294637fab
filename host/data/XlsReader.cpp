/*
 * Fills in an .xls workbook's sheet names at once and gives each sheet a reader, sharing one
 * XlsFile, that loads its values when called.
 */
#include "host/data/WorkbookFile.h"
#include "host/data/XlsFile.h"

#include <memory>

namespace cad {

WorkbookData readXls(InputFile file)
{
    const auto xls = std::make_shared<const XlsFile>(std::move(file));
    WorkbookData workbook;
    for (size_t index = 0; index < xls->sheetNames().size(); ++index) {
        workbook.sheets.emplace_back().name = xls->sheetNames()[index];
        workbook.readers.emplace_back([xls, index] { return xls->readSheet(index); });
    }
    return workbook;
}

} // namespace cad
