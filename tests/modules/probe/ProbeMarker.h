#pragma once

#include "host/base/RxClass.h"
#include "host/database/Entity.h"

// The probe module's custom entity: a cross in a square of a given size,
// filed with a version so that newer records stay proxies.
class ProbeMarker : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(ProbeMarker)
public:
    static constexpr std::uint16_t kVersion = 1;

    ProbeMarker() = default;
    ProbeMarker(const cad::Point3d& center, double size) : center_(center), size_(size) {}

    static void rxInit();

    cad::Point3d center() const { return center_; }
    void setCenter(const cad::Point3d& p);
    double size() const { return size_; }
    cad::Status setSize(double size);

    cad::Status dwgOutFields(cad::DwgFiler* filer) const override;
    cad::Status dwgInFields(cad::DwgFiler* filer) override;
    cad::Status dxfOutFields(cad::DxfFiler* filer) const override;
    cad::Status dxfInFields(cad::DxfFiler* filer) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* wd) override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    void subList() const override;

private:
    cad::Point3d center_;
    double size_ = 1.0;
};
