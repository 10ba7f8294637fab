/*
 * Implements a point entity that may be stretched into a line by its thickness along the normal.
 * Edits come in through setters that refuse bad values or missing write access, and grip moves go
 * through setPosition to share that check. The binary filing functions run the base class first
 * and then handle the same fields in the same order, while both DXF directions walk the single
 * field list in forEachDxfField.
 */
#include "host/database/entities/DbPoint.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(DbPoint, Entity, L"POINT", [] { return new DbPoint(); })

using namespace curvesupport;

Status DbPoint::setPosition(const Point3d& position)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    position_ = position;
    return Status::ok;
}

Status DbPoint::setThickness(double thickness) { return setFinite(*this, thickness_, thickness); }

Status DbPoint::setNormal(const Vector3d& normal) { return setNormalChecked(*this, normal_, normal); }

Status DbPoint::setEcsRotation(double rotation) { return setFinite(*this, ecsRotation_, rotation); }

bool DbPoint::subWorldDraw(GiWorldDraw* wd)
{
    // With zero thickness both ends coincide at the position.
    const Point3d pts[2] = {position_, position_ + normal_ * thickness_};
    wd->geometry().polyline(2, pts);
    return true;
}

Status DbPoint::subGetGeomExtents(Extents3d& extents) const
{
    extents = extruded(Extents3d(position_, position_), normal_, thickness_);
    return Status::ok;
}

Status DbPoint::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The display X axis is taken to world coordinates with the old normal, so this must come
    // before normal_ is replaced.
    const Vector3d xAxis = Matrix3d::planeToWorld(normal_) * Vector3d(std::cos(ecsRotation_), std::sin(ecsRotation_), 0);
    const Vector3d n = xform * normal_;
    position_.transformBy(xform);
    // A transform that flattens the normal still moves the position, but thickness, normal and
    // rotation keep their old values.
    if (n.length() <= kNoDirection)
        return Status::ok;
    // n is not yet a unit vector, and its length is the scale along the normal: a uniform scale of
    // 2 turns thickness 3 into 6.
    thickness_ *= n.length();
    normal_ = n.normal();
    // The moved axis is expressed in the new plane and its z dropped, which gives the new
    // rotation. If nothing is left within the plane, the old angle stays.
    const Vector3d x = Matrix3d::worldToPlane(normal_) * (xform * xAxis);
    if (Vector2d(x.x, x.y).length() > kNoDirection)
        ecsRotation_ = Vector2d(x.x, x.y).angle();
    return Status::ok;
}

Status DbPoint::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    grips.push_back(position_);
    return Status::ok;
}

Status DbPoint::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // There is a single grip, so the point moves once however many indices are passed.
    return indices.empty() ? Status::ok : setPosition(position_ + offset);
}

Status DbPoint::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d&, const Point3d&, const Matrix3d&,
                                  Point3dArray& snapPoints, IntArray&) const
{
    if (mode == OsnapMode::node)
        snapPoints.push_back(position_);
    return Status::ok;
}

Status DbPoint::subGetGeomPieces(GeomPieceArray&, bool) const { return Status::ok; }

void DbPoint::subList() const
{
    Entity::subList();
    printToCommandLine(L"\n            at point, " + pointText(position_));
}

Status DbPoint::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writePoint3d(position_);
    writeExtrusion(filer, thickness_, normal_);
    // Filed last, after thickness and normal; dwgInFields depends on this order.
    filer->writeDouble(ecsRotation_);
    return filer->filerStatus();
}

Status DbPoint::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readPoint3d(&position_);
    readExtrusion(filer, thickness_, normal_);
    filer->readDouble(&ecsRotation_);
    return filer->filerStatus();
}

// Self is const DbPoint when writing and DbPoint when reading, so a field added here takes part in
// both directions.
template <class Self, class Visit> void DbPoint::forEachDxfField(Self& self, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbPoint"});
    visit(dxfField(10, self.position_));
    visit(dxfThickness(self.thickness_));
    visit(dxfNormal(self.normal_));
    visit(dxfAngle(50, self.ecsRotation_, DxfWrite::unlessDefault));
}

Status DbPoint::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    forEachDxfField(*this, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status DbPoint::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    return readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, visit); });
}

} // namespace cad
