/*
 * Registers the dimension style table class with its factory and gives DimStyleTableRecord as its
 * record class.
 */
#include "host/database/DimStyleTable.h"

#include "host/base/RxClass.h"
#include "host/database/DimStyleTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(DimStyleTable, SymbolTable, L"TABLE", [] { return new DimStyleTable(); })

RxClass* DimStyleTable::recordClass() const { return DimStyleTableRecord::desc(); }

} // namespace cad
