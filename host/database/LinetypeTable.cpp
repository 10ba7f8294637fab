/*
 * Registers the linetype table class under the DXF name TABLE and ties it to its record class.
 */
#include "host/database/LinetypeTable.h"

#include "host/base/RxClass.h"
#include "host/database/LinetypeTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(LinetypeTable, SymbolTable, L"TABLE", [] { return new LinetypeTable(); })

RxClass* LinetypeTable::recordClass() const { return LinetypeTableRecord::desc(); }

} // namespace cad
