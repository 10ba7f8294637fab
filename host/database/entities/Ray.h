#pragma once

#include "host/database/entities/UnboundedLine.h"

namespace cad {

// A half line from its base point (the start, parameter 0) along its direction.
class CAD_API Ray : public UnboundedLine {
    CAD_RX_DECLARE_MEMBERS(Ray)
public:
    Ray() = default;
    Ray(const Point3d& base, const Vector3d& direction) : UnboundedLine(base, direction) {}

    Status getStartParam(double& param) const override;
    Status getStartPoint(Point3d& point) const override;

protected:
    bool bothWays() const override { return false; }
    const wchar_t* subclassName() const override { return L"AcDbRay"; }
    bool subWorldDraw(GiWorldDraw* wd) override;
};

} // namespace cad
