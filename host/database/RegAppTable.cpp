/*
 * Names RegAppTableRecord as the record class, which makes SymbolTable's add functions refuse
 * other kinds of record.
 */
#include "host/database/RegAppTable.h"

#include "host/base/RxClass.h"
#include "host/database/RegAppTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(RegAppTable, SymbolTable, L"TABLE", [] { return new RegAppTable(); })

RxClass* RegAppTable::recordClass() const { return RegAppTableRecord::desc(); }

} // namespace cad
