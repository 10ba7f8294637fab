/*
 * Declares the symbol table whose record class is that of text styles.
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API TextStyleTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(TextStyleTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
