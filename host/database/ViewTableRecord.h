/*
 * Declares the record for a saved view, which adds a paperspace flag to the inherited view
 * settings and overrides the four filing methods so that the flag is stored with them.
 */
#pragma once

#include "host/database/AbstractViewTableRecord.h"

namespace cad {

// A named, saved view.
class CAD_API ViewTableRecord : public AbstractViewTableRecord {
    CAD_RX_DECLARE_MEMBERS(ViewTableRecord)
public:
    bool isPaperspaceView() const { return paperspace_; }
    void setIsPaperspaceView(bool on) { assertWriteEnabled(); paperspace_ = on; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    bool paperspace_ = false;
};

} // namespace cad
