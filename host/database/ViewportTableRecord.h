/*
 * Declares the record for a tiled viewport, which adds screen corners, grid, snap and circle sides
 * to the inherited view settings. Its setters call assertWriteEnabled before they touch a field,
 * and the four filing overrides carry the fields to and from drawings.
 */
#pragma once

#include "host/database/AbstractViewTableRecord.h"

namespace cad {

// A tiled viewport of model space; "*Active" is the current one.
class CAD_API ViewportTableRecord : public AbstractViewTableRecord {
    CAD_RX_DECLARE_MEMBERS(ViewportTableRecord)
public:
    Point2d lowerLeftCorner() const { return lowerLeft_; }
    void setLowerLeftCorner(const Point2d& p) { assertWriteEnabled(); lowerLeft_ = p; }
    Point2d upperRightCorner() const { return upperRight_; }
    void setUpperRightCorner(const Point2d& p) { assertWriteEnabled(); upperRight_ = p; }
    bool gridEnabled() const { return grid_; }
    void setGridEnabled(bool on) { assertWriteEnabled(); grid_ = on; }
    bool snapEnabled() const { return snap_; }
    void setSnapEnabled(bool on) { assertWriteEnabled(); snap_ = on; }
    int circleSides() const { return circleSides_; }
    void setCircleSides(int n) { assertWriteEnabled(); circleSides_ = n; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    // A new record spans the unit square, from (0, 0) to (1, 1).
    Point2d lowerLeft_{0, 0}, upperRight_{1, 1};
    bool grid_ = false, snap_ = false;
    // Filed as a 32-bit integer in the dwg form and as group 72 in the dxf form.
    int circleSides_ = 1000;
};

} // namespace cad
