/*
 * Defines the layer table's runtime class and names LayerTableRecord as the class of its records.
 */
#include "host/database/LayerTable.h"

#include "host/base/RxClass.h"
#include "host/database/LayerTableRecord.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(LayerTable, SymbolTable, L"TABLE", [] { return new LayerTable(); })

RxClass* LayerTable::recordClass() const { return LayerTableRecord::desc(); }

} // namespace cad
