#pragma once

// Small pieces shared by the curve entities: parameter lists for splits,
// texts for listings, and the drawing-file groups they all use.

#include "host/base/Status.h"
#include "host/base/TypedValue.h"
#include "host/database/Entity.h"
#include "host/database/entities/DxfField.h"
#include "host/database/entities/DxfSubclass.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Extents3d.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace cad {

class CircArc3d;
class DwgFiler;

namespace curvesupport {

// start, the parameters strictly inside (start, end) in ascending order
// without repeats, then end.
DoubleArray splitBounds(DoubleArray params, double start, double end);
// Within the parameter range, allowing for rounding.
bool inRange(double param, double start, double end);

std::wstring pointText(const Point3d& p);
std::wstring numberText(double value);

double toDegrees(double radians);
double toRadians(double degrees);
// An angle moved into [0, 2 pi) (2 pi itself only by rounding); an angle
// that is not finite gives 0.
double normalizedAngle(double angle);
// A unit normal; zero or unusable vectors give +Z.
Vector3d unitNormal(const Vector3d& v);

// A world point in the coordinates of the plane with this normal (z is the
// elevation), and back.
Point3d toOcs(const Point3d& world, const Vector3d& normal);
Point3d toWcs(const Point3d& ocs, const Vector3d& normal);

// A circle or arc open for write (centre in world coordinates, angles in
// its plane's coordinates) under a transform, its thickness too. Refuses
// scaling that is not uniform in the plane, changing nothing; a mirror
// keeps the arc's points and turns its direction.
Status transformCircular(DbObject& owner, const Matrix3d& xform, Point3d& center, double& radius, double& thickness,
                         Vector3d& normal, double* startAngle = nullptr, double* endAngle = nullptr);

// Snap points of a circle or arc for the modes that concern a round shape
// (center, quad, near, perpendicular, tangent), on the arc only.
void circularOsnaps(const CircArc3d& arc, OsnapMode mode, const Point3d& pickPoint, const Point3d& lastPoint,
                    Point3dArray& snapPoints);

// Points of a smooth curve moved sideways (to the right of the direction
// of travel, seen against the normal), for offsets approximated by splines.
Point3dArray offsetSamples(const std::function<Point3d(double)>& point, const std::function<Vector3d(double)>& deriv,
                           double t0, double t1, const Vector3d& normal, double distance, int count);

// A first guess at the parameter of the curve point nearest to p, made
// exact by Newton steps (within [t0, t1]).
double polishClosestParam(const std::function<Point3d(double)>& point, const std::function<Vector3d(double)>& deriv,
                          double guess, double t0, double t1, const Point3d& p);

// The points a B-spline of the degree framed by the points is drawn through
// (segments per span): clamped at the ends, or periodic when closed (then
// without repeating the first point).
Point3dArray bsplinePoints(const Point3dArray& frame, int degree, bool closed, int segments);

// Extents of a flat shape pushed out along the normal by a thickness.
Extents3d extruded(Extents3d extents, const Vector3d& normal, double thickness);

// Sets a field of an entity open for write; invalidInput when the value
// is not valid.
template <class T> Status setChecked(DbObject& owner, bool valid, T& field, const T& value)
{
    if (!valid)
        return Status::invalidInput;
    if (const Status s = owner.assertWriteEnabled(); s != Status::ok)
        return s;
    field = value;
    return Status::ok;
}
// Sets (on) or clears the bits of a flag field.
Status setFlagBits(DbObject& owner, int& flags, int bits, bool on);
// A finite value.
Status setFinite(DbObject& owner, double& field, double value);
// A usable direction, kept as a unit normal.
Status setNormalChecked(DbObject& owner, Vector3d& field, const Vector3d& normal);
// A usable direction, kept as its unit vector; refused with the status given.
Status setDirection(DbObject& owner, Vector3d& field, const Vector3d& direction, Status refusal = Status::invalidInput);

// The thickness and normal groups (dxfThickness, dxfNormal) for writers
// that file them between groups of their own.
void writeThickness(DxfFiler* filer, double thickness);
void writeNormal(DxfFiler* filer, const Vector3d& normal);
// Read rules of drawing-file fields (DxfField::onRead).
bool readUnitNormal(Vector3d& normal);
bool readNormalizedAngle(double& angle);
bool readSize(double& length);

// The normal (210) of an entity drawn in its plane: filed when not +Z, read
// as a unit normal.
template <class T> DxfField<T> dxfNormal(T& normal)
{
    return {210, normal, DxfWrite::unlessDefault, Vector3d::kZAxis, false, &readUnitNormal};
}

// The drawing-file fields of the circle subclass: thickness, centre (in the
// plane of the normal), radius (read as its size) and normal.
template <class Visit, class Real, class Normal>
void forEachCircleField(const Visit& visit, Point3d& ocsCenter, Real& radius, Real& thickness, Normal& normal)
{
    visit(DxfSubclass{L"AcDbCircle"});
    visit(dxfThickness(thickness));
    visit(dxfField(10, ocsCenter));
    visit(dxfField(40, radius, &readSize));
    visit(dxfNormal(normal));
}

// Thickness and normal in binary filing.
void writeExtrusion(DwgFiler* filer, double thickness, const Vector3d& normal);
void readExtrusion(DwgFiler* filer, double& thickness, Vector3d& normal);
// A circle's or arc's fields in binary filing: centre, radius, the arc's
// angles (none for a circle), thickness and normal.
void writeCircular(DwgFiler* filer, const Point3d& center, double radius, std::initializer_list<double> angles,
                   double thickness, const Vector3d& normal);
void readCircular(DwgFiler* filer, Point3d& center, double& radius, std::initializer_list<double*> angles,
                  double& thickness, Vector3d& normal);

// Hands every group up to the end of the object to onGroup, passing over
// subclass markers, so that files without them read too.
template <class OnGroup> Status readGroups(DxfFiler* filer, OnGroup&& onGroup)
{
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok)
        if (v.code() != 100)
            onGroup(v);
    return filer->filerStatus();
}

} // namespace curvesupport

} // namespace cad
