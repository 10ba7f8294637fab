#pragma once

#include "host/database/SymbolTableRecord.h"

namespace cad {

// A registered application name, needed before extended data of that name.
class CAD_API RegAppTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(RegAppTableRecord)
};

} // namespace cad
