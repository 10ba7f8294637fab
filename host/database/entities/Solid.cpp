/*
 * Holds four corner points, a normal and a thickness, and from them draws, transforms, snaps,
 * lists and files a filled flat shape. Corner storage and grip moves are left to the QuadCorners
 * member, while outline() turns the stored order into a ring for drawing, snapping and
 * intersection pieces. Points stay in world coordinates in memory and in the DWG stream; the DXF
 * methods convert them to and from the plane of the normal. The normal is multiplied by the
 * thickness directly, so it has to be of unit length for the thickness to be a true height.
 */
#include "host/database/entities/Solid.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/database/entities/GeomPiece.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Matrix2d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Solid, Entity, L"SOLID", [] { return new Solid(); })

Solid::Solid() = default;

Solid::Solid(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2, const Point3d& pt3)
    : points_(pt0, pt1, pt2, pt3)
{
}

Solid::Solid(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2) : Solid(pt0, pt1, pt2, pt2) {}

Status Solid::getPointAt(std::uint16_t index, Point3d& point) const { return points_.get(index, point); }

Status Solid::setPointAt(std::uint16_t index, const Point3d& point) { return points_.set(index, point, *this); }

Status Solid::setThickness(double thickness)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    thickness_ = thickness;
    return Status::ok;
}

Status Solid::setNormal(const Vector3d& normal)
{
    return curvesupport::setDirection(*this, normal_, normal, Status::degenerateGeometry);
}

bool Solid::isTriangle() const { return points_.isTriangle(); }

Point3dArray Solid::outline() const
{
    const std::array<Point3d, 4>& p = points_.points;
    if (isTriangle())
        return {p[0], p[1], p[2]};
    // The last two corners swap places to make a ring. Corners (0,0), (1,0), (0,1), (1,1) come out
    // as (0,0), (1,0), (1,1), (0,1); in stored order the edges would cross.
    return {p[0], p[1], p[3], p[2]};
}

bool Solid::subWorldDraw(GiWorldDraw* wd)
{
    Point3dArray pts = outline();
    const auto n = static_cast<std::int32_t>(pts.size());
    // The face list holds, for each face, its corner count followed by that many indices into pts.
    // A flat quadrilateral gives 4, 0, 1, 2, 3.
    std::vector<std::int32_t> faces{n};
    for (std::int32_t i = 0; i < n; ++i)
        faces.push_back(i);
    if (thickness_ != 0.0) {
        // The prism: the top face, then one side face per outline edge.
        const Vector3d up = normal_ * thickness_;
        // The raised copy of corner i lands at index n + i, which the face indices below rely on.
        for (std::int32_t i = 0; i < n; ++i)
            pts.push_back(pts[i] + up);
        faces.push_back(n);
        for (std::int32_t i = 0; i < n; ++i)
            faces.push_back(n + i);
        // The modulo closes the ring: with n = 4 and i = 3 the side face is 4, 3, 0, 4, 7. A thick
        // quadrilateral ends with 8 points and 30 list entries.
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
    for (const Point3d& p : points_.points) {
        extents.addPoint(p);
        // With zero thickness this adds the same point again, which changes nothing.
        extents.addPoint(p + normal_ * thickness_);
    }
    return Status::ok;
}

Status Solid::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Taken before the normal and thickness change, since it needs the old values of both.
    const Vector3d extrusion = xform * (normal_ * thickness_);
    Vector3d normal = normal_;
    double elevation = 0.0;
    // Only the normal is used from this call; the points are in world coordinates, so no elevation
    // is kept.
    xform.convertToLocal(normal, elevation);
    for (Point3d& p : points_.points)
        p.transformBy(xform);
    normal_ = normal;
    // The new thickness is the moved extrusion measured along the new normal. Scaling by 2 turns
    // normal +Z and thickness 3 into extrusion (0,0,6), hence thickness 6 if the normal stays +Z.
    // An extrusion pointing against the new normal gives a negative thickness.
    thickness_ = extrusion.dotProduct(normal_);
    return Status::ok;
}

Status Solid::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    points_.addGrips(grips);
    return Status::ok;
}

Status Solid::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    points_.moveGrips(indices, offset);
    return Status::ok;
}

Status Solid::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    const Point3dArray pts = outline();
    std::vector<LineSeg3d> edges;
    // The last edge runs back to the first corner. Only the base outline offers snaps, not the
    // raised face of a thick solid.
    for (std::size_t i = 0; i < pts.size(); ++i)
        edges.emplace_back(pts[i], pts[(i + 1) % pts.size()]);
    surfaces::addEdgeSnaps(mode, edges, pickPoint, lastPoint, snapPoints);
    return Status::ok;
}

Status Solid::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    const Point3dArray pts = outline();
    // Edges whose ends coincide are left out, so no piece has zero length to be intersected.
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (!pts[i].isEqualTo(pts[(i + 1) % pts.size()]))
            pieces.emplace_back(LineSeg3d(pts[i], pts[(i + 1) % pts.size()]));
    return Status::ok;
}

void Solid::subList() const
{
    Entity::subList();
    std::wstring text;
    for (int i = 0; i < 4; ++i)
        text += points_.listed(i);
    text += surfaces::listValue(L"     thickness", thickness_);
    text += surfaces::listPoint(L"        normal,", Point3d(normal_.x, normal_.y, normal_.z));
    printToCommandLine(text);
}

Status Solid::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    // The order corners, thickness, normal has to match dwgInFields.
    points_.dwgOut(filer);
    filer->writeDouble(thickness_);
    filer->writeVector3d(normal_);
    return filer->filerStatus();
}

Status Solid::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    points_.dwgIn(filer);
    filer->readDouble(&thickness_);
    Vector3d normal;
    filer->readVector3d(&normal);
    // The normal is taken over only after a good read. One too short to give a direction becomes
    // +Z; others are brought to unit length.
    if (filer->filerStatus() == Status::ok)
        normal_ = normal.length() > kNoDirection ? normal.normal() : Vector3d::kZAxis;
    return filer->filerStatus();
}

// Drawing files give the points in the coordinates of the normal's plane.
template <class Self, class Corners, class Normal, class Visit>
void Solid::forEachDxfField(Self& self, Corners& ocsCorners, Normal& normal, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbTrace"});
    QuadCorners::forEachDxfField(ocsCorners, visit);
    visit(dxfThickness(self.thickness_));
    visit(curvesupport::dxfNormal(normal));
}

Status Solid::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    // The same field list serves both directions: here it gets a converted copy to write, in
    // dxfInFields empty corners to fill.
    const QuadCorners ocsCorners = points_.transformed(Matrix3d::worldToPlane(normal_));
    forEachDxfField(*this, ocsCorners, normal_, DxfFieldWriter(filer));
    return filer->filerStatus();
}

// A file without a normal gives +Z, whatever the solid held.
Status Solid::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    if (!filer->atSubclassData(L"AcDbTrace"))
        return filer->filerStatus();
    assertWriteEnabled();
    // The corners are read into a local because the normal comes after them in the field list, and
    // without it they cannot be turned into world coordinates.
    QuadCorners ocsCorners;
    Vector3d normal = Vector3d::kZAxis;
    const Status s =
        readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, ocsCorners, normal, visit); });
    ocsCorners.endReading();
    normal_ = normal;
    points_ = ocsCorners.transformed(Matrix3d::planeToWorld(normal_));
    return s;
}

} // namespace cad
