/*
 * A symbol table that answers with the linetype record as its record class.
 */
#pragma once

#include "host/database/SymbolTable.h"

namespace cad {

class CAD_API LinetypeTable : public SymbolTable {
    CAD_RX_DECLARE_MEMBERS(LinetypeTable)
public:
    RxClass* recordClass() const override;
};

} // namespace cad
