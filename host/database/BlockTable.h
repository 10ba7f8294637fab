/*
 * Declares the symbol table whose records are of class BlockTableRecord.
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API BlockTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(BlockTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
