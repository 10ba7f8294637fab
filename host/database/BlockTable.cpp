/*
 * Registers BlockTable with a factory that makes new tables, and names BlockTableRecord as its
 * record class.
 */
#include "host/database/BlockTable.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(BlockTable, SymbolTable, L"TABLE", [] { return new BlockTable(); })

RxClass* BlockTable::recordClass() const { return BlockTableRecord::desc(); }

} // namespace cad
