#pragma once

#include "host/database/SymbolTableRecord.h"

namespace cad {

// A registered application name, needed before extended data of that name.
class CAD_API RegAppTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(RegAppTableRecord)
public:
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;
};

} // namespace cad
