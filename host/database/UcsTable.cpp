/*
 * Registers the UCS table with its factory and ties it to UcsTableRecord as its record class.
 */
#include "host/database/UcsTable.h"

#include "host/base/RxClass.h"
#include "host/database/UcsTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(UcsTable, SymbolTable, L"TABLE", [] { return new UcsTable(); })

RxClass* UcsTable::recordClass() const { return UcsTableRecord::desc(); }

} // namespace cad
