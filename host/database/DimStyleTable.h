/*
 * Symbol table whose recordClass() ties it to dimension style records.
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API DimStyleTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(DimStyleTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
