#include "host/database/UcsTable.h"

#include "host/database/UcsTableRecord.h"
#include "host/database/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(UcsTable, SymbolTable, L"TABLE", [] { return new UcsTable(); })

RxClass* UcsTable::recordClass() const { return UcsTableRecord::desc(); }

} // namespace cad
