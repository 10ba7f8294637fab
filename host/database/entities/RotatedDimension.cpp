#include "host/database/entities/RotatedDimension.h"

#include "host/database/RxClass.h"
#include "host/database/entities/DimensionGraphics.h"
#include "host/database/entities/DxfGroupCursor.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(RotatedDimension, Dimension, L"DIMENSION", [] { return new RotatedDimension(); })

namespace {

constexpr double kDeg = 180.0 / kPi;

} // namespace

RotatedDimension::RotatedDimension() = default;

RotatedDimension::RotatedDimension(double rotation, const Point3d& xLine1Point, const Point3d& xLine2Point,
                                   const Point3d& dimLinePoint, const std::wstring& dimText, ObjectId dimStyle)
    : data_{xLine1Point, xLine2Point, dimLinePoint, 0.0}, rotation_(rotation)
{
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

Status RotatedDimension::setXLine1Point(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_.xLine1Point = point;
    return Status::ok;
}

Status RotatedDimension::setXLine2Point(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_.xLine2Point = point;
    return Status::ok;
}

Status RotatedDimension::setDimLinePoint(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_.dimLinePoint = point;
    return Status::ok;
}

Status RotatedDimension::setRotation(double angle)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    rotation_ = angle;
    return Status::ok;
}

Status RotatedDimension::setOblique(double angle)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_.oblique = angle;
    return Status::ok;
}

Vector2d RotatedDimension::direction() const { return Vector2d(std::cos(rotation_), std::sin(rotation_)); }

double RotatedDimension::computeMeasurement() const
{
    const Vector2d dir = direction();
    return data_.measure(normal(), &dir);
}

void RotatedDimension::buildGraphics(DimensionGraphics& graphics) const { data_.build(graphics, direction()); }

void RotatedDimension::transformAngles(const Matrix3d& xform)
{
    rotation_ = transformAngle(rotation_, normal(), xform);
    if (data_.oblique != 0.0)
        data_.oblique = transformAngle(data_.oblique, normal(), xform);
}

Status RotatedDimension::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Dimension::dwgOutFields(filer); s != Status::ok)
        return s;
    data_.dwgOut(filer);
    filer->writeDouble(rotation_);
    return filer->filerStatus();
}

Status RotatedDimension::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Dimension::dwgInFields(filer); s != Status::ok)
        return s;
    data_.dwgIn(filer);
    filer->readDouble(&rotation_);
    return filer->filerStatus();
}

Status RotatedDimension::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Dimension::dxfOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(100, L"AcDbAlignedDimension");
    data_.dxfOut(filer);
    filer->writeDouble(50, rotation_ * kDeg);
    filer->writeString(100, L"AcDbRotatedDimension");
    return filer->filerStatus();
}

Status RotatedDimension::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Dimension::dxfInFields(filer); s != Status::ok)
        return s;
    if (!filer->atSubclassData(L"AcDbAlignedDimension"))
        return filer->filerStatus();
    DxfGroupCursor g(filer);
    while (!g.atEnd()) {
        const TypedValue& v = g.next();
        if (data_.readGroup(v))
            continue;
        if (v.code() == 50)
            rotation_ = v.asReal() / kDeg;
        else if (v.code() == 52)
            data_.oblique = v.asReal() / kDeg;
    }
    filer->atSubclassData(L"AcDbRotatedDimension");
    return filer->filerStatus();
}

} // namespace cad
