/*
 * Declares the symbol table whose record class is UcsTableRecord.
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API UcsTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(UcsTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
