#include "host/database/ViewTable.h"

#include "host/database/ViewTableRecord.h"
#include "host/database/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ViewTable, SymbolTable, L"TABLE", [] { return new ViewTable(); })

RxClass* ViewTable::recordClass() const { return ViewTableRecord::desc(); }

} // namespace cad
