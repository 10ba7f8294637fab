/*
 * Declares the symbol table whose records are of class ViewTableRecord.
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API ViewTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(ViewTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
