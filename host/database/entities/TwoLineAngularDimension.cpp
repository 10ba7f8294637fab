#include "host/database/entities/TwoLineAngularDimension.h"

#include "host/base/RxClass.h"
#include "host/database/entities/DimensionGraphics.h"
#include "host/database/entities/DxfCursorFields.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Matrix3d.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(TwoLineAngularDimension, Dimension, L"DIMENSION",
                         [] { return new TwoLineAngularDimension(); })

TwoLineAngularDimension::TwoLineAngularDimension() = default;

TwoLineAngularDimension::TwoLineAngularDimension(const Point3d& xLine1Start, const Point3d& xLine1End,
                                                 const Point3d& xLine2Start, const Point3d& xLine2End,
                                                 const Point3d& arcPoint, const std::wstring& dimText,
                                                 ObjectId dimStyle)
    : points_{xLine1Start, xLine1End, xLine2Start, xLine2End, arcPoint}
{
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

// Nothing is stored unless changing() succeeds. The index is not checked here; the setters pass 0
// to 4.
Status TwoLineAngularDimension::setPoint(int index, const Point3d& point)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    points_[index] = point;
    return Status::ok;
}

// A list of any other length is ignored, which keeps the array at the five points that the
// indexing elsewhere relies on.
void TwoLineAngularDimension::setDefinitionPoints(const Point3dArray& points)
{
    if (points.size() == points_.size())
        points_ = points;
}

// Turns the points into plane coordinates and drops the distance along the normal, keeping the
// order of points_, so p[4] is still the arc point.
Point2dArray TwoLineAngularDimension::flatPoints() const
{
    const Matrix3d toPlane = Matrix3d::worldToPlane(normal());
    Point2dArray out;
    for (const Point3d& p : points_) {
        const Point3d q = toPlane * p;
        out.emplace_back(q.x, q.y);
    }
    return out;
}

double TwoLineAngularDimension::computeMeasurement() const
{
    const Point2dArray p = flatPoints();
    Point2d center;
    double start = 0.0, sweep = 0.0;
    // The sweep is the measurement; when no sector can be formed the result is 0.
    return DimensionGraphics::angularSector(p[0], p[1], p[2], p[3], p[4], center, start, sweep) ? sweep : 0.0;
}

void TwoLineAngularDimension::buildGraphics(DimensionGraphics& graphics) const
{
    const Point2dArray p = flatPoints();
    graphics.angular(p[0], p[1], p[2], p[3], p[4]);
}

Status TwoLineAngularDimension::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Dimension::dwgOutFields(filer); s != Status::ok)
        return s;
    // The order here must match dwgInFields, since the points carry no tags.
    for (const Point3d& p : points_)
        filer->writePoint3d(p);
    return filer->filerStatus();
}

Status TwoLineAngularDimension::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Dimension::dwgInFields(filer); s != Status::ok)
        return s;
    for (Point3d& p : points_)
        filer->readPoint3d(&p);
    return filer->filerStatus();
}

namespace {

// Groups 13 and 14 hold line 1, 15 the start of line 2 (its end is the
// definition point, 10) and 16 the arc point in plane coordinates.
template <class Visit, class Points, class ArcPoint>
void forEachAngularDimensionField(const Visit& visit, Points& points, const ArcPoint& arcPoint)
{
    // Writing and reading share this list, so the group order is the same both ways; Points is
    // deduced as const when writing.
    visit(DxfSubclass{L"AcDb2LineAngularDimension"});
    visit(dxfField(13, points[0]));
    visit(dxfField(14, points[1]));
    visit(dxfField(15, points[2]));
    visit(arcPoint);
}

} // namespace

Status TwoLineAngularDimension::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Dimension::dxfOutFields(filer); s != Status::ok)
        return s;
    // The arc point needs its own writer because group 16 is converted from world to plane
    // coordinates, while groups 13 to 15 go out as stored.
    const auto arcPoint =
        dxfRunOut([&](DxfFiler* f) { f->writePoint3d(16, Matrix3d::worldToPlane(normal()) * points_[4]); });
    forEachAngularDimensionField(DxfFieldWriter(filer), points_, arcPoint);
    return filer->filerStatus();
}

Status TwoLineAngularDimension::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Dimension::dxfInFields(filer); s != Status::ok)
        return s;
    // Without this subclass marker the remaining points keep their present values and only the
    // filer's status is returned.
    if (!filer->atSubclassData(L"AcDb2LineAngularDimension"))
        return filer->filerStatus();
    // Takes group 16 only and converts it back with the normal held at that moment, so the base
    // fields have to be read before it. Returning false leaves any other group unclaimed.
    const auto arcPoint = dxfRunIn([&](const TypedValue& v) {
        if (v.code() != 16)
            return false;
        points_[4] = Matrix3d::planeToWorld(normal()) * v.asPoint();
        return true;
    });
    DxfGroupCursor g(filer);
    readDxfFields(g, [&](const auto& visit) { forEachAngularDimensionField(visit, points_, arcPoint); });
    return filer->filerStatus();
}

} // namespace cad
