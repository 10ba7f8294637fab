#include "host/database/TextStyleTable.h"

#include "host/database/TextStyleTableRecord.h"
#include "host/database/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(TextStyleTable, SymbolTable, L"TABLE", [] { return new TextStyleTable(); })

RxClass* TextStyleTable::recordClass() const { return TextStyleTableRecord::desc(); }

} // namespace cad
