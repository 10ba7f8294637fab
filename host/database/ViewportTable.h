/*
 * Declares the symbol table whose records are of class ViewportTableRecord.
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API ViewportTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(ViewportTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
