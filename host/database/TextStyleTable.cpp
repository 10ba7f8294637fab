/*
 * Registers the text style table with its factory and ties it to TextStyleTableRecord as its
 * record class.
 */
#include "host/database/TextStyleTable.h"

#include "host/base/RxClass.h"
#include "host/database/TextStyleTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(TextStyleTable, SymbolTable, L"TABLE", [] { return new TextStyleTable(); })

RxClass* TextStyleTable::recordClass() const { return TextStyleTableRecord::desc(); }

} // namespace cad
