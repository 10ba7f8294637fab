#pragma once

#include "host/database/entities/UnboundedLine.h"

namespace cad {

// A construction line, unbounded both ways; it has no start or end.
class CAD_API Xline : public UnboundedLine {
    CAD_RX_DECLARE_MEMBERS(Xline)
public:
    Xline() = default;
    Xline(const Point3d& base, const Vector3d& direction) : UnboundedLine(base, direction) {}

    Status reverseCurve() override;

protected:
    bool bothWays() const override { return true; }
    const wchar_t* subclassName() const override { return L"AcDbXline"; }
    bool subWorldDraw(GiWorldDraw* wd) override;
};

} // namespace cad
