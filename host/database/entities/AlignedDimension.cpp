#include "host/database/entities/AlignedDimension.h"

#include "host/database/RxClass.h"
#include "host/database/entities/DimensionGraphics.h"
#include "host/database/entities/DxfGroupCursor.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(AlignedDimension, Dimension, L"DIMENSION", [] { return new AlignedDimension(); })

namespace {

constexpr double kDeg = 180.0 / kPi;

} // namespace

AlignedDimension::AlignedDimension() = default;

AlignedDimension::AlignedDimension(const Point3d& xLine1Point, const Point3d& xLine2Point,
                                   const Point3d& dimLinePoint, const std::wstring& dimText, ObjectId dimStyle)
    : data_{xLine1Point, xLine2Point, dimLinePoint, 0.0}
{
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

Status AlignedDimension::setXLine1Point(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_.xLine1Point = point;
    return Status::ok;
}

Status AlignedDimension::setXLine2Point(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_.xLine2Point = point;
    return Status::ok;
}

Status AlignedDimension::setDimLinePoint(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_.dimLinePoint = point;
    return Status::ok;
}

Status AlignedDimension::setOblique(double angle)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_.oblique = angle;
    return Status::ok;
}

double AlignedDimension::computeMeasurement() const { return data_.measure(normal(), nullptr); }

void AlignedDimension::buildGraphics(DimensionGraphics& graphics) const
{
    data_.build(graphics, data_.alignedDirection(normal()));
}

void AlignedDimension::transformAngles(const Matrix3d& xform)
{
    if (data_.oblique != 0.0)
        data_.oblique = transformAngle(data_.oblique, normal(), xform);
}

Status AlignedDimension::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Dimension::dwgOutFields(filer); s != Status::ok)
        return s;
    data_.dwgOut(filer);
    return filer->filerStatus();
}

Status AlignedDimension::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Dimension::dwgInFields(filer); s != Status::ok)
        return s;
    data_.dwgIn(filer);
    return filer->filerStatus();
}

Status AlignedDimension::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Dimension::dxfOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(100, L"AcDbAlignedDimension");
    data_.dxfOut(filer);
    return filer->filerStatus();
}

Status AlignedDimension::dxfInFields(DxfFiler* filer)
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
        if (v.code() == 52)
            data_.oblique = v.asReal() / kDeg;
    }
    return filer->filerStatus();
}

} // namespace cad
