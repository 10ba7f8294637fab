#pragma once

// The four corners of a 3D face or a 2D solid and what both do with them.
// Internal to the host.

#include "host/base/Status.h"
#include "host/database/entities/DxfAccessorField.h"
#include "host/database/entities/DxfField.h"
#include "host/geometry/Point3d.h"

#include <array>
#include <cstdint>
#include <string>

namespace cad {

class DbObject;
class DwgFiler;
class Matrix3d;

struct QuadCorners {
    QuadCorners() = default;
    QuadCorners(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2, const Point3d& pt3)
        : points{pt0, pt1, pt2, pt3}
    {
    }

    std::array<Point3d, 4> points;

    // A triangle when the last two corners coincide.
    bool isTriangle() const { return points[2].isEqualTo(points[3]); }
    // Index 0 to 3; invalidIndex otherwise.
    Status get(std::uint16_t index, Point3d& point) const;
    // Checks the index, then that the owner is open for write.
    Status set(std::uint16_t index, const Point3d& point, DbObject& owner);
    QuadCorners transformed(const Matrix3d& xform) const;

    // A triangle shows three grips; its third grip moves both last corners.
    void addGrips(Point3dArray& grips) const;
    void moveGrips(const IntArray& indices, const Vector3d& offset);
    // The LIST line of corner i.
    std::wstring listed(int i) const;

    void dwgOut(DwgFiler* filer) const;
    void dwgIn(DwgFiler* filer);
    // Visits groups 10 to 13 (DxfField); the fourth corner goes through
    // its setter, which notes that the file gave it.
    template <class Self, class Visit> static void forEachDxfField(Self& self, const Visit& visit)
    {
        for (int i = 0; i < 3; ++i)
            visit(dxfField(10 + i, self.points[i]));
        visit(dxfAccessor<Point3d>(13, self, &QuadCorners::fourth, &QuadCorners::setFourth));
    }
    // After the groups: without a fourth corner the third stands for it.
    // Ready for the next reading.
    void endReading();

private:
    Point3d fourth() const { return points[3]; }
    void setFourth(Point3d point);

    bool haveFourth_ = false;
};

} // namespace cad
