/*
 * A symbol table that narrows its accepted records through recordClass().
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API RegAppTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(RegAppTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
