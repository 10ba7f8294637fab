/*
 * Declares the symbol table whose records describe layers.
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API LayerTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(LayerTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
