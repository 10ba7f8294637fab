/*
 * Measures and draws a linear dimension along a stored angle rather than along the line joining
 * its two points. The angle becomes a unit vector in direction(), which feeds both the measurement
 * and the graphics, so the two follow the same axis. The DWG methods let LinearDimension go first
 * and put the angle after its data; reader and writer must keep that order.
 */
#include "host/database/entities/RotatedDimension.h"

#include "host/base/RxClass.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(RotatedDimension, Dimension, L"DIMENSION", [] { return new RotatedDimension(); })

RotatedDimension::RotatedDimension() = default;

RotatedDimension::RotatedDimension(double rotation, const Point3d& xLine1Point, const Point3d& xLine2Point,
                                   const Point3d& dimLinePoint, const std::wstring& dimText, ObjectId dimStyle)
    : LinearDimension(xLine1Point, xLine2Point, dimLinePoint, dimText, dimStyle), rotation_(rotation)
{
}

// The angle is stored as given, without being reduced to one turn; if changing() refuses, the old
// value stays.
Status RotatedDimension::setRotation(double angle)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    rotation_ = angle;
    return Status::ok;
}

Vector2d RotatedDimension::direction() const { return Vector2d(std::cos(rotation_), std::sin(rotation_)); }

double RotatedDimension::computeMeasurement() const
{
    const Vector2d dir = direction();
    return data_.measure(normal(), &dir);
}

void RotatedDimension::buildGraphics(DimensionGraphics& graphics) const { data_.build(graphics, direction()); }

// The angle is converted with normal() as it stands before LinearDimension runs its own step.
void RotatedDimension::transformAngles(const Matrix3d& xform)
{
    rotation_ = transformAngle(rotation_, normal(), xform);
    LinearDimension::transformAngles(xform);
}

Status RotatedDimension::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = LinearDimension::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeDouble(rotation_);
    return filer->filerStatus();
}

Status RotatedDimension::dwgInFields(DwgFiler* filer)
{
    if (const Status s = LinearDimension::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readDouble(&rotation_);
    return filer->filerStatus();
}

namespace {

// The rotation closes the aligned dimension's groups; the subclass of the
// rotated dimension has none of its own.
template <class Visit, class Real> void forEachRotatedDimensionField(const Visit& visit, Real& rotation)
{
    visit(dxfDegrees(50, rotation));
    visit(DxfSubclass{L"AcDbRotatedDimension"});
}

} // namespace

Status RotatedDimension::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = LinearDimension::dxfOutFields(filer); s != Status::ok)
        return s;
    forEachRotatedDimensionField(DxfFieldWriter(filer), rotation_);
    return filer->filerStatus();
}

Status RotatedDimension::dxfInFields(DxfFiler* filer)
{
    // Dimension's reader is called instead of LinearDimension's because group 50 comes with the
    // linear groups, so readLinearGroups() has to be given the rotation reader as a callback.
    if (const Status s = Dimension::dxfInFields(filer); s != Status::ok)
        return s;
    const auto readRotation = [&](const TypedValue& v) { forEachRotatedDimensionField(DxfFieldReader(v), rotation_); };
    // The marker carries no data, so the result of looking for it is dropped.
    if (readLinearGroups(filer, readRotation))
        filer->atSubclassData(L"AcDbRotatedDimension");
    return filer->filerStatus();
}

} // namespace cad
