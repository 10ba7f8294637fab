/*
 * Registers a symbol table class with its factory and names ViewportTableRecord as its record
 * type.
 */
#include "host/database/ViewportTable.h"

#include "host/base/RxClass.h"
#include "host/database/ViewportTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ViewportTable, SymbolTable, L"TABLE", [] { return new ViewportTable(); })

RxClass* ViewportTable::recordClass() const { return ViewportTableRecord::desc(); }

} // namespace cad
