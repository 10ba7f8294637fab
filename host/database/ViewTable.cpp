/*
 * Registers a symbol table class with its factory and names ViewTableRecord as its record type.
 */
#include "host/database/ViewTable.h"

#include "host/base/RxClass.h"
#include "host/database/ViewTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ViewTable, SymbolTable, L"TABLE", [] { return new ViewTable(); })

RxClass* ViewTable::recordClass() const { return ViewTableRecord::desc(); }

} // namespace cad
