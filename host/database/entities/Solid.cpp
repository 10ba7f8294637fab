#include "host/database/entities/Solid.h"

#include "host/database/RxClass.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/database/entities/GeomPiece.h"
#include "host/editor/CommandLineOutput.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Matrix2d.h"
#include "host/graphics/GiCommonDraw.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Solid, Entity, L"SOLID", [] { return new Solid(); })

Solid::Solid() = default;

Solid::Solid(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2, const Point3d& pt3)
    : points_{pt0, pt1, pt2, pt3}
{
}

Solid::Solid(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2) : Solid(pt0, pt1, pt2, pt2) {}

Status Solid::getPointAt(std::uint16_t index, Point3d& point) const
{
    if (index > 3)
        return Status::invalidIndex;
    point = points_[index];
    return Status::ok;
}

Status Solid::setPointAt(std::uint16_t index, const Point3d& point)
{
    if (index > 3)
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    points_[index] = point;
    return Status::ok;
}

Status Solid::setThickness(double thickness)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    thickness_ = thickness;
    return Status::ok;
}

Status Solid::setNormal(const Vector3d& normal)
{
    if (normal.length() <= kNoDirection)
        return Status::degenerateGeometry;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    normal_ = normal.normal();
    return Status::ok;
}

bool Solid::isTriangle() const { return points_[2].isEqualTo(points_[3]); }

Point3dArray Solid::outline() const
{
    if (isTriangle())
        return {points_[0], points_[1], points_[2]};
    return {points_[0], points_[1], points_[3], points_[2]};
}

bool Solid::subWorldDraw(GiWorldDraw* wd)
{
    Point3dArray pts = outline();
    const auto n = static_cast<std::int32_t>(pts.size());
    std::vector<std::int32_t> faces{n};
    for (std::int32_t i = 0; i < n; ++i)
        faces.push_back(i);
    if (thickness_ != 0.0) {
        // The prism: the top face, then one side face per outline edge.
        const Vector3d up = normal_ * thickness_;
        for (std::int32_t i = 0; i < n; ++i)
            pts.push_back(pts[i] + up);
        faces.push_back(n);
        for (std::int32_t i = 0; i < n; ++i)
            faces.push_back(n + i);
        for (std::int32_t i = 0; i < n; ++i)
            faces.insert(faces.end(), {4, i, (i + 1) % n, n + (i + 1) % n, n + i});
    }
    wd->subEntityTraits().setFillType(GiFillType::fillAlways);
    wd->geometry().shell(static_cast<std::uint32_t>(pts.size()), pts.data(),
                         static_cast<std::uint32_t>(faces.size()), faces.data());
    wd->subEntityTraits().setFillType(GiFillType::fillNever);
    return true;
}

Status Solid::subGetGeomExtents(Extents3d& extents) const
{
    extents = Extents3d();
    for (const Point3d& p : points_) {
        extents.addPoint(p);
        extents.addPoint(p + normal_ * thickness_);
    }
    return Status::ok;
}

Status Solid::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const Vector3d extrusion = xform * (normal_ * thickness_);
    Vector3d normal = normal_;
    double elevation = 0.0;
    xform.convertToLocal(normal, elevation);
    for (Point3d& p : points_)
        p.transformBy(xform);
    normal_ = normal;
    thickness_ = extrusion.dotProduct(normal_);
    return Status::ok;
}

// A triangle shows three grips; its third grip moves both last points.
Status Solid::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    grips.insert(grips.end(), points_.begin(), points_.begin() + (isTriangle() ? 3 : 4));
    return Status::ok;
}

Status Solid::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const bool triangle = isTriangle();
    for (int i : indices) {
        if (i < 0 || i > 3)
            continue;
        points_[i] += offset;
        if (triangle && i == 2)
            points_[3] += offset;
    }
    return Status::ok;
}

Status Solid::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    const Point3dArray pts = outline();
    std::vector<LineSeg3d> edges;
    for (std::size_t i = 0; i < pts.size(); ++i)
        edges.emplace_back(pts[i], pts[(i + 1) % pts.size()]);
    surfaces::addEdgeSnaps(mode, edges, pickPoint, lastPoint, snapPoints);
    return Status::ok;
}

Status Solid::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    const Point3dArray pts = outline();
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (!pts[i].isEqualTo(pts[(i + 1) % pts.size()]))
            pieces.emplace_back(LineSeg3d(pts[i], pts[(i + 1) % pts.size()]));
    return Status::ok;
}

void Solid::subList() const
{
    Entity::subList();
    std::wstring text;
    const wchar_t* labels[4] = {L"   first point,", L"  second point,", L"   third point,", L"  fourth point,"};
    for (int i = 0; i < 4; ++i)
        text += surfaces::listPoint(labels[i], points_[i]);
    text += surfaces::listValue(L"     thickness", thickness_);
    text += surfaces::listPoint(L"        normal,", Point3d(normal_.x, normal_.y, normal_.z));
    printToCommandLine(text);
}

Status Solid::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    for (const Point3d& p : points_)
        filer->writePoint3d(p);
    filer->writeDouble(thickness_);
    filer->writeVector3d(normal_);
    return filer->filerStatus();
}

Status Solid::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    for (Point3d& p : points_)
        filer->readPoint3d(&p);
    filer->readDouble(&thickness_);
    Vector3d normal;
    filer->readVector3d(&normal);
    if (filer->filerStatus() == Status::ok)
        normal_ = normal.length() > kNoDirection ? normal.normal() : Vector3d::kZAxis;
    return filer->filerStatus();
}

// Drawing files give the points in the coordinates of the normal's plane.
Status Solid::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(100, L"AcDbTrace");
    const Matrix3d toPlane = Matrix3d::worldToPlane(normal_);
    for (int i = 0; i < 4; ++i)
        filer->writePoint3d(10 + i, toPlane * points_[i]);
    if (thickness_ != 0.0 || filer->includesDefaultValues())
        filer->writeDouble(39, thickness_);
    if (normal_ != Vector3d::kZAxis || filer->includesDefaultValues())
        filer->writeVector3d(210, normal_);
    return filer->filerStatus();
}

Status Solid::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    if (!filer->atSubclassData(L"AcDbTrace"))
        return filer->filerStatus();
    assertWriteEnabled();
    std::array<Point3d, 4> ocs;
    bool haveFourth = false;
    Vector3d normal = Vector3d::kZAxis;
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        const int code = v.code();
        if (code >= 10 && code <= 13) {
            ocs[code - 10] = v.asPoint();
            haveFourth = haveFourth || code == 13;
        } else if (code == 39) {
            thickness_ = v.asReal();
        } else if (code == 210) {
            const Point3d n = v.asPoint();
            normal = Vector3d(n.x, n.y, n.z);
        }
    }
    if (!haveFourth)
        ocs[3] = ocs[2];
    normal_ = normal.length() > kNoDirection ? normal.normal() : Vector3d::kZAxis;
    const Matrix3d toWorld = Matrix3d::planeToWorld(normal_);
    for (int i = 0; i < 4; ++i)
        points_[i] = toWorld * ocs[i];
    return filer->filerStatus();
}

} // namespace cad
