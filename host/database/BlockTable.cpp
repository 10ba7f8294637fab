#include "host/database/BlockTable.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(BlockTable, SymbolTable, L"TABLE", [] { return new BlockTable(); })

RxClass* BlockTable::recordClass() const { return BlockTableRecord::desc(); }

} // namespace cad
