/*
 * Stores four corner points for an owning object; a shape read with three corners gets its fourth
 * on top of the third, and grip moves keep the two together.
 */
#include "host/database/entities/QuadCorners.h"

#include "host/database/DbObject.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix3d.h"

namespace cad {

Status QuadCorners::get(std::uint16_t index, Point3d& point) const
{
    if (index > 3)
        return Status::invalidIndex;
    point = points[index];
    return Status::ok;
}

Status QuadCorners::set(std::uint16_t index, const Point3d& point, DbObject& owner)
{
    if (index > 3)
        return Status::invalidIndex;
    // The corner changes only once the owner has accepted the write.
    if (const Status s = owner.assertWriteEnabled(); s != Status::ok)
        return s;
    points[index] = point;
    return Status::ok;
}

QuadCorners QuadCorners::transformed(const Matrix3d& xform) const
{
    QuadCorners out;
    for (int i = 0; i < 4; ++i)
        out.points[i] = xform * points[i];
    return out;
}

void QuadCorners::addGrips(Point3dArray& grips) const
{
    // A triangle offers three grips, since its fourth corner would only double the third.
    grips.insert(grips.end(), points.begin(), points.begin() + (isTriangle() ? 3 : 4));
}

void QuadCorners::moveGrips(const IntArray& indices, const Vector3d& offset)
{
    // Taken before any corner moves: shifting corner 2 parts it from corner 3, and a later test
    // would leave the fourth corner behind.
    const bool triangle = isTriangle();
    for (int i : indices) {
        if (i < 0 || i > 3)
            continue;
        points[i] += offset;
        if (triangle && i == 2)
            points[3] += offset;
    }
}

std::wstring QuadCorners::listed(int i) const
{
    static const wchar_t* const labels[4] = {L"   first point,", L"  second point,", L"   third point,",
                                             L"  fourth point,"};
    return surfaces::listPoint(labels[i], points[i]);
}

void QuadCorners::dwgOut(DwgFiler* filer) const
{
    for (const Point3d& p : points)
        filer->writePoint3d(p);
}

void QuadCorners::dwgIn(DwgFiler* filer)
{
    for (Point3d& p : points)
        filer->readPoint3d(&p);
}

void QuadCorners::setFourth(Point3d point)
{
    points[3] = point;
    haveFourth_ = true;
}

void QuadCorners::endReading()
{
    if (!haveFourth_)
        points[3] = points[2];
    // Cleared so that the next read again has to call setFourth before endReading to keep a fourth
    // corner of its own.
    haveFourth_ = false;
}

} // namespace cad
