/*
 * Declares a named coordinate system record holding an origin and the X and Y axes; no Z axis is
 * stored.
 */
#pragma once

#include "host/database/SymbolTableRecord.h"
#include "host/geometry/Point3d.h"

namespace cad {

class CAD_API UcsTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(UcsTableRecord)
public:
    Point3d origin() const { return origin_; }
    void setOrigin(const Point3d& p) { assertWriteEnabled(); origin_ = p; }
    Vector3d xAxis() const { return xAxis_; }
    // The axes are kept as given, with no scaling to unit length or squaring to each other.
    void setXAxis(const Vector3d& v) { assertWriteEnabled(); xAxis_ = v; }
    Vector3d yAxis() const { return yAxis_; }
    void setYAxis(const Vector3d& v) { assertWriteEnabled(); yAxis_ = v; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    Point3d origin_;
    // A new record starts with the world X and Y directions.
    Vector3d xAxis_{1, 0, 0};
    Vector3d yAxis_{0, 1, 0};
};

} // namespace cad
