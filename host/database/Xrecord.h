#pragma once

#include "host/database/DbObject.h"

namespace cad {

// An object that holds a list of typed values, stored in dictionaries.
class CAD_API Xrecord : public DbObject {
    CAD_RX_DECLARE_MEMBERS(Xrecord)
public:
    ResBuf rbChain() const { return data_; }
    Status rbChain(ResBuf& out) const;
    // Fails with invalidResBuf for group codes an Xrecord cannot hold.
    Status setFromRbChain(const ResBuf& data);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    ResBuf data_;
};

} // namespace cad
