#pragma once

#include "host/database/DbObject.h"
#include "host/database/ProxyOf.h"

namespace cad {

// A non-graphical object kept for a class the host does not know.
class CAD_API ProxyObject : public ProxyOf<DbObject> {
    CAD_RX_DECLARE_MEMBERS(ProxyObject)
public:
    using ProxyOf::ProxyOf;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    // The kept groups, written and read unchanged.
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;
};

} // namespace cad
