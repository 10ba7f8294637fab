#include "host/database/RegAppTableRecord.h"

#include "host/database/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(RegAppTableRecord, SymbolTableRecord, L"APPID", [] { return new RegAppTableRecord(); })

} // namespace cad
