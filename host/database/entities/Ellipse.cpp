/*
 * Stores an ellipse or elliptical arc as centre, unit normal, major axis, ratio and two
 * parameters, and answers curve queries by building a temporary EllipArc3d from them. The stored
 * end may be numerically below the start; sweep() and endParam() unroll it, and the code that
 * needs a range goes through them. Edits work the other way: they check their input, ask for write
 * access and store folded parameters. Polar angles are converted to parameters with the current
 * ratio, so the ratio has to be in place first.
 */
#include "host/database/entities/Ellipse.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/GeomPiece.h"
#include "host/database/entities/Spline.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/EllipArc3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Ellipse, Curve, L"ELLIPSE", [] { return new Ellipse(); })

using namespace curvesupport;

namespace {

// Samples per full turn of an offset ellipse's spline.
constexpr int kOffsetSamples = 128;

} // namespace

// The status of set() is not passed on: refused input leaves the member defaults, a full turn with
// a unit major axis along X and ratio 1.
Ellipse::Ellipse(const Point3d& center, const Vector3d& normal, const Vector3d& majorAxis, double radiusRatio,
                 double startAngle, double endAngle)
{
    set(center, normal, majorAxis, radiusRatio, startAngle, endAngle);
}

Status Ellipse::set(const Point3d& center, const Vector3d& normal, const Vector3d& majorAxis, double radiusRatio,
                    double startAngle, double endAngle)
{
    // Written as a negated comparison so that a NaN ratio is refused too. A ratio above 1 by no
    // more than 1e-12 counts as rounding and is cut to 1 below.
    if (normal.length() <= kNoDirection || !(radiusRatio > 0.0) || radiusRatio > 1.0 + 1e-12 ||
        !std::isfinite(startAngle) || !std::isfinite(endAngle))
        return Status::invalidInput;
    const Vector3d n = unitNormal(normal);
    // Takes away the part of the axis along the normal: with normal Z, (3, 0, 4) becomes (3, 0,
    // 0). An axis parallel to the normal leaves nothing and is refused.
    const Vector3d major = majorAxis - n * majorAxis.dotProduct(n);
    if (major.length() <= kNoDirection || !std::isfinite(major.length()))
        return Status::invalidInput;
    // Asked for only after the input has passed, so a refused call changes nothing.
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    center_ = center;
    normal_ = n;
    majorAxis_ = major;
    ratio_ = std::min(radiusRatio, 1.0);
    // Equal angles and angles a full turn apart both give 0 here, and both mean the whole ellipse.
    const double sweep = normalizedAngle(endAngle - startAngle);
    // paramAtAngle() reads ratio_, so this must follow the assignment of the new ratio.
    startParam_ = paramAtAngle(startAngle);
    endParam_ = sweep == 0.0 ? startParam_ + kTwoPi : paramAtAngle(endAngle);
    return Status::ok;
}

Status Ellipse::setCenter(const Point3d& center)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    center_ = center;
    return Status::ok;
}

// The normal is a unit vector at right angles to the major axis, so the cross product has the
// major radius as its length and the ratio scales it to the minor radius. It points to parameter
// pi/2.
Vector3d Ellipse::minorAxis() const { return normal_.crossProduct(majorAxis_) * ratio_; }

// The parameters stay as they are, so on an arc the polar start and end angles can shift with the
// ratio.
Status Ellipse::setRadiusRatio(double ratio) { return setChecked(*this, ratio > 0.0 && ratio <= 1.0, ratio_, ratio); }

// Converted with the ratio of this moment; when both change, set the ratio before the angles.
Status Ellipse::setStartAngle(double angle) { return setStartParam(paramAtAngle(angle)); }

Status Ellipse::setEndAngle(double angle) { return setEndParam(paramAtAngle(angle)); }

Status Ellipse::setStartParam(double param)
{
    return setChecked(*this, std::isfinite(param), startParam_, normalizedAngle(param));
}

// Stored without folding, as sweep() works from the folded difference of the two parameters.
Status Ellipse::setEndParam(double param) { return setFinite(*this, endParam_, param); }

double Ellipse::sweep() const
{
    // Folding the difference handles arcs that cross parameter 0: start 3pi/2 and end pi/2 differ
    // by -pi, which folds to a sweep of pi. A difference of 0 stands for a full turn, so the
    // result is never 0.
    const double s = normalizedAngle(endParam_ - startParam_);
    return s > 0.0 ? s : kTwoPi;
}

// The end unrolled past the start, which can exceed 2 pi: start 3pi/2 with a sweep of pi gives
// 5pi/2 although endParam_ may hold pi/2. Range checks need this value, not the field.
double Ellipse::endParam() const { return startParam_ + sweep(); }

double Ellipse::paramAtAngle(double angle) const
{
    // A point at parameter t lies at (cos t, ratio * sin t) in units of the major radius, so tan t
    // = tan(angle) / ratio; atan2 keeps the quadrant and needs no division. With ratio 0.5, 45
    // degrees gives about 63.43 degrees.
    return normalizedAngle(std::atan2(std::sin(angle), ratio_ * std::cos(angle)));
}

double Ellipse::angleAtParam(double param) const
{
    // The inverse of paramAtAngle(): with ratio 0.5, about 63.43 degrees leads back to 45.
    return normalizedAngle(std::atan2(ratio_ * std::sin(param), std::cos(param)));
}

EllipArc3d Ellipse::geometry() const
{
    return EllipArc3d::fromMajorAxisVector(center_, normal_, majorAxis_, ratio_, startParam_, endParam());
}

// Takes unrolled parameters and stores folded ones in a clone, which keeps the other properties.
// The full turn is tested on the unrolled difference, because folding the end loses how far it
// lies past the start.
Ellipse* Ellipse::copyWith(double startParam, double endParam) const
{
    auto* copy = Ellipse::cast(clone());
    if (copy) {
        copy->startParam_ = normalizedAngle(startParam);
        copy->endParam_ = endParam - startParam >= kTwoPi ? copy->startParam_ + kTwoPi : normalizedAngle(endParam);
    }
    return copy;
}

// Does not ask for write access itself; the caller must have done so. A degenerate arc is refused
// before any field changes.
Status Ellipse::setFrom(const EllipArc3d& arc)
{
    if (arc.isDegenerate() || arc.minorRadius() <= kNoDirection)
        return Status::degenerateGeometry;
    center_ = arc.center();
    normal_ = unitNormal(arc.normal());
    majorAxis_ = arc.majorAxis() * arc.majorRadius();
    ratio_ = std::min(arc.radiusRatio(), 1.0);
    startParam_ = normalizedAngle(arc.startAng());
    endParam_ = arc.isClosed() ? startParam_ + kTwoPi : normalizedAngle(arc.endAng());
    return Status::ok;
}

bool Ellipse::isClosed() const { return sweep() >= kTwoPi; }

Status Ellipse::getPlane(Plane& plane) const
{
    plane = Plane(center_, normal_);
    return Status::ok;
}

Status Ellipse::getStartParam(double& param) const
{
    param = startParam_;
    return Status::ok;
}

Status Ellipse::getEndParam(double& param) const
{
    param = endParam();
    return Status::ok;
}

Status Ellipse::getStartPoint(Point3d& point) const
{
    point = geometry().startPoint();
    return Status::ok;
}

Status Ellipse::getEndPoint(Point3d& point) const
{
    point = geometry().endPoint();
    return Status::ok;
}

Status Ellipse::getPointAtParam(double param, Point3d& point) const
{
    if (!inRange(param, startParam_, endParam()))
        return Status::invalidInput;
    point = geometry().evalPoint(param);
    return Status::ok;
}

Status Ellipse::getParamAtPoint(const Point3d& point, double& param) const
{
    if (isNull())
        return Status::degenerateGeometry;
    const EllipArc3d arc = geometry();
    // paramOf() supplies the first guess, which is then refined within the arc's own range using
    // the point and derivative functions.
    const double t = polishClosestParam([&](double u) { return arc.evalPoint(u); },
                                        [&](double u) { return arc.firstDeriv(u); }, arc.paramOf(point), startParam_,
                                        endParam(), point);
    // The closest parameter exists for points off the curve too, so the distance decides; param is
    // left alone on failure.
    if (arc.evalPoint(t).distanceTo(point) > Tol::global().equalPoint())
        return Status::notOnCurve;
    param = t;
    return Status::ok;
}

Status Ellipse::getDistAtParam(double param, double& dist) const
{
    if (!inRange(param, startParam_, endParam()))
        return Status::invalidInput;
    // Clamped so that a value inRange() lets through at the ends is not measured beyond them.
    dist = geometry().length(startParam_, std::clamp(param, startParam_, endParam()));
    return Status::ok;
}

Status Ellipse::getParamAtDist(double dist, double& param) const
{
    const EllipArc3d arc = geometry();
    if (!inRange(dist, 0.0, arc.length()))
        return Status::invalidInput;
    param = arc.paramAtLength(startParam_, std::max(dist, 0.0));
    return Status::ok;
}

Status Ellipse::getFirstDeriv(double param, Vector3d& deriv) const
{
    if (!inRange(param, startParam_, endParam()))
        return Status::invalidInput;
    deriv = geometry().firstDeriv(param);
    return Status::ok;
}

Status Ellipse::getSecondDeriv(double param, Vector3d& deriv) const
{
    if (!inRange(param, startParam_, endParam()))
        return Status::invalidInput;
    // Differentiating cos(t) * major + sin(t) * minor twice gives its negative, so the second
    // derivative is the vector from the point back to the centre; at t = 0 it is minus the major
    // axis.
    deriv = center_ - geometry().evalPoint(param);
    return Status::ok;
}

Status Ellipse::getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const
{
    if (isNull())
        return Status::degenerateGeometry;
    const EllipArc3d arc = geometry();
    // In proportion to the sweep: 128 for a full turn, 32 for a quarter, and at least 8 so that
    // short arcs keep their shape.
    const int count = std::max(8, static_cast<int>(kOffsetSamples * sweep() / kTwoPi));
    const Point3dArray pts = offsetSamples([&](double t) { return arc.evalPoint(t); },
                                           [&](double t) { return arc.firstDeriv(t); }, startParam_, endParam(),
                                           normal_, offsetDist, count);
    auto* spline = new Spline(pts);
    spline->setPropertiesFrom(this);
    offsetCurves.push_back(spline);
    return Status::ok;
}

Status Ellipse::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    if (!isClosed()) {
        // The bounds include the arc's own ends, so each neighbouring pair is one piece.
        const DoubleArray bounds = splitBounds(params, startParam_, endParam());
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
            curveSegments.push_back(copyWith(bounds[i], bounds[i + 1]));
        return Status::ok;
    }
    // Round the whole turn from the first cut; one cut opens the ellipse there.
    DoubleArray turns;
    // Cuts are measured from the start parameter, which puts them all within one turn.
    for (double p : params)
        turns.push_back(normalizedAngle(p - startParam_));
    // The lower bound is -1 rather than 0 so that a cut exactly at the start point counts as
    // inside the range. The two range ends are no cuts and are removed next.
    DoubleArray bounds = splitBounds(turns, -1.0, kTwoPi);
    bounds.erase(bounds.begin());
    bounds.pop_back();
    if (bounds.empty())
        return Status::invalidInput;
    // Repeating the first cut one turn later closes the ring: cuts at pi/2 and pi become pi/2, pi,
    // 5pi/2, which gives a quarter and a three-quarter arc.
    bounds.push_back(bounds.front() + kTwoPi);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
        curveSegments.push_back(copyWith(startParam_ + bounds[i], startParam_ + bounds[i + 1]));
    return Status::ok;
}

Status Ellipse::extend(double newParam)
{
    if (isClosed())
        return Status::notApplicable;
    if (inRange(newParam, startParam_, endParam()))
        return Status::invalidInput;
    // The sweep the arc would have afterwards; beyond a full turn it would overlap itself.
    const double total = newParam < startParam_ ? endParam() - newParam : newParam - startParam_;
    if (total > kTwoPi)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    if (newParam < startParam_) {
        // Read before startParam_ changes, since endParam() is computed from it. For an arc from 0
        // to pi extended to -pi/2, the start folds to 3pi/2, the end stays pi and the sweep
        // becomes 3pi/2.
        const double end = endParam();
        startParam_ = normalizedAngle(newParam);
        endParam_ = total >= kTwoPi ? startParam_ + kTwoPi : normalizedAngle(end);
    } else {
        endParam_ = total >= kTwoPi ? startParam_ + kTwoPi : normalizedAngle(newParam);
    }
    return Status::ok;
}

Status Ellipse::extend(bool extendStart, const Point3d& toPoint)
{
    if (isClosed())
        return Status::notApplicable;
    // Built without arc limits so that the point is looked up on the whole ellipse, beyond the
    // present ends.
    const EllipArc3d full = EllipArc3d::fromMajorAxisVector(center_, normal_, majorAxis_, ratio_);
    const double param = full.paramOf(toPoint);
    return extendStart ? setStartParam(param) : setEndParam(param);
}

Status Ellipse::getArea(double& area) const
{
    const double ab = majorRadius() * minorRadius();
    // The arc's area is its sector, ab * s / 2, less the triangle to the centre, ab * sin(s) / 2.
    // Past half a turn the sine is negative and the triangle is added. With a = 2, b = 1 and s =
    // pi it gives pi, half the full 2 pi.
    area = isClosed() ? kPi * ab : 0.5 * ab * (sweep() - std::sin(sweep()));
    return Status::ok;
}

Status Ellipse::reverseCurve()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Both ends are taken before any field changes, because they swap roles.
    const double start = startParam_, end = endParam();
    // Flipping the normal flips the minor axis, so the point once at t is now at -t. An arc from 0
    // to pi/2 therefore becomes one from 3pi/2 to 0, covering the same points backwards.
    normal_ = -normal_;
    startParam_ = normalizedAngle(-end);
    endParam_ = end - start >= kTwoPi ? startParam_ + kTwoPi : normalizedAngle(-start);
    return Status::ok;
}

bool Ellipse::subWorldDraw(GiWorldDraw* wd)
{
    // Drawn as a polyline fine enough for the chord tolerance of the consumer.
    const EllipArc3d arc = geometry();
    const double tol = wd->deviation(center_);
    const double r = majorRadius();
    // A chord over an angle s strays r * (1 - cos(s / 2)) from a circle of radius r; solved for s
    // this gives the step. The major radius makes it the worst case. With r = 10 and tol = 0.1 the
    // step is about 0.283, so a full turn takes 23 segments. Without a usable tolerance the step
    // is pi/64.
    const double step = tol > 0.0 && tol < r ? 2.0 * std::acos(1.0 - tol / r) : kPi / 64.0;
    const int count = std::clamp(static_cast<int>(std::ceil(sweep() / step)), 8, 4096);
    // One point more than the number of segments.
    wd->geometry().polyline(arc.samplePoints(count + 1));
    return true;
}

Status Ellipse::subGetGeomExtents(Extents3d& extents) const
{
    extents = geometry().boundBlock();
    return Status::ok;
}

Status Ellipse::subTransformBy(const Matrix3d& xform)
{
    // The transform is tried on a temporary arc, so a result flattened to a line is refused with
    // the ellipse unchanged.
    EllipArc3d arc = geometry();
    arc.transformBy(xform);
    if (arc.isDegenerate() || arc.minorRadius() <= kNoDirection)
        return Status::degenerateGeometry;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    return setFrom(arc);
}

Status Ellipse::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    const Vector3d minor = minorAxis();
    // The order matters: 0 is the centre, odd indices are the major axis ends and 2 and 4 the
    // minor ones. Grip moves and quadrant snaps rely on it.
    grips.insert(grips.end(), {center_, center_ + majorAxis_, center_ + minor, center_ - majorAxis_, center_ - minor});
    return Status::ok;
}

Status Ellipse::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // The centre grip wins wherever it stands in the list: the whole ellipse moves and the other
    // grips are ignored, so their offset is not applied twice.
    for (int i : indices) {
        if (i == 0)
            return setCenter(center_ + offset);
    }
    // Only the first axis grip in the list takes effect, as the loop returns after it.
    for (int i : indices) {
        if (i < 1 || i > 4)
            continue;
        Point3dArray grips;
        getGripPoints(grips);
        // The dragged point is brought back onto the ellipse's plane, which keeps the major axis
        // perpendicular to the normal.
        const Vector3d moved = Plane(center_, normal_).closestPointTo(grips[i] + offset) - center_;
        if (moved.length() <= kNoDirection)
            return Status::invalidInput;
        if (const Status s = assertWriteEnabled(); s != Status::ok)
            return s;
        // Taken before the axis changes, since minorRadius() depends on it.
        const double minorLength = minorRadius();
        if (i % 2 == 1) {
            // A major axis end: the axis follows it, the minor radius stays.
            majorAxis_ = i == 1 ? moved : -moved;
            // With radii 4 and 2, dragging the major end to 5 gives ratio 0.4. Dragging it to 1
            // would give 2, so the ratio is held at 1 and the minor radius drops to 1.
            ratio_ = std::min(1.0, minorLength / majorAxis_.length());
        } else {
            // Only the movement along the minor axis counts; sideways drag has no effect.
            ratio_ = std::min(1.0, std::fabs(moved.dotProduct(minorAxis().normal())) / majorRadius());
            // A drag onto the major axis line would flatten the ellipse, so the former ratio is
            // restored.
            if (ratio_ <= 0.0)
                ratio_ = minorLength / majorRadius();
        }
        return Status::ok;
    }
    return Status::ok;
}

Status Ellipse::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                  const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    const EllipArc3d arc = geometry();
    switch (mode) {
    case OsnapMode::center: snapPoints.push_back(center_); break;
    case OsnapMode::end:
        if (!isClosed()) {
            snapPoints.push_back(arc.startPoint());
            snapPoints.push_back(arc.endPoint());
        }
        break;
    case OsnapMode::mid:
        // Halfway by arc length, which on an ellipse generally differs from the middle parameter.
        if (!isClosed())
            snapPoints.push_back(arc.evalPoint(arc.paramAtLength(startParam_, arc.length() / 2)));
        break;
    case OsnapMode::quad: {
        Point3dArray grips;
        getGripPoints(grips);
        // Starts at 1 to skip the centre grip; on an arc, quadrants outside its sweep are dropped.
        for (std::size_t i = 1; i < grips.size(); ++i)
            if (arc.isOn(grips[i]))
                snapPoints.push_back(grips[i]);
        break;
    }
    case OsnapMode::near: snapPoints.push_back(arc.closestPointTo(pickPoint)); break;
    case OsnapMode::perpendicular: snapPoints.push_back(arc.closestPointTo(lastPoint)); break;
    default: break;
    }
    return Status::ok;
}

Status Ellipse::subGetGeomPieces(GeomPieceArray& pieces, bool extended) const
{
    // The extended form drops the arc limits, so the piece is the whole ellipse.
    pieces.push_back(extended ? EllipArc3d::fromMajorAxisVector(center_, normal_, majorAxis_, ratio_) : geometry());
    return Status::ok;
}

void Ellipse::subList() const
{
    Curve::subList();
    double area = 0.0;
    getArea(area);
    // Adding an axis vector to the origin makes it a point that pointText() accepts. The angles
    // shown are polar angles in degrees, not parameters.
    printToCommandLine(L"\n            Center: " + pointText(center_) + L"\n        Major Axis: " +
                       pointText(Point3d() + majorAxis_) + L"\n        Minor Axis: " +
                       pointText(Point3d() + minorAxis()) + L"\n      Radius Ratio: " + numberText(ratio_) +
                       L"\n       Start Angle: " + numberText(toDegrees(startAngle())) + L"\n         End Angle: " +
                       numberText(toDegrees(endAngle())) + L"\n              Area: " + numberText(area));
}

Status Ellipse::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    // dwgInFields() reads these values back by position alone, so the order and types of both must
    // change together.
    filer->writePoint3d(center_);
    filer->writeVector3d(normal_);
    filer->writeVector3d(majorAxis_);
    filer->writeDouble(ratio_);
    filer->writeDouble(startParam_);
    filer->writeDouble(endParam_);
    return filer->filerStatus();
}

Status Ellipse::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readPoint3d(&center_);
    filer->readVector3d(&normal_);
    filer->readVector3d(&majorAxis_);
    filer->readDouble(&ratio_);
    filer->readDouble(&startParam_);
    filer->readDouble(&endParam_);
    return filer->filerStatus();
}

// One field list serves both directions, so writer and reader cannot drift apart; Self is const
// when writing.
template <class Self, class Visit> void Ellipse::forEachDxfField(Self& self, double& endParam, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbEllipse"});
    visit(dxfField(10, self.center_));
    visit(dxfField(11, self.majorAxis_));
    visit(dxfNormal(self.normal_));
    // An out-of-range ratio is adjusted rather than refused: 0 or less becomes 1e-12, and 5
    // becomes 1.
    visit(dxfField(40, self.ratio_, [](double& ratio) {
        ratio = std::clamp(ratio, 1e-12, 1.0);
        return true;
    }));
    visit(dxfField(41, self.startParam_, &readNormalizedAngle));
    visit(dxfField(42, endParam));
}

Status Ellipse::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Curve::dxfOutFields(filer); s != Status::ok)
        return s;
    // The writer gets a local copy of the unrolled end, so an arc from 3pi/2 to pi/2 is filed as
    // ending at 5pi/2.
    double end = endParam();
    forEachDxfField(*this, end, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Ellipse::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Curve::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    // Reset first, so that a file without a normal group yields the Z axis and not what the object
    // held before.
    normal_ = Vector3d::kZAxis;
    const Status s = readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, endParam_, visit); });
    // An end rounded in the file, such as 6.283185307179 with start 0, falls just short of a turn;
    // it is snapped to the full turn so that the ellipse does not open by a sliver.
    if (endParam_ - startParam_ >= kTwoPi - 1e-12)
        endParam_ = startParam_ + kTwoPi;
    return s;
}

} // namespace cad
