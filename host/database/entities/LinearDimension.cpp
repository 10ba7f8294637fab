/*
 * Stores, transforms and files the definition that linear dimensions share, held in one
 * LinearDimensionData member. The setters ask changing() first and leave the data alone when it
 * refuses. Filing runs the Dimension part before the values held here, in both directions, so
 * writer and reader stay in step. The DXF groups come from one field list that serves reading and
 * writing.
 */
#include "host/database/entities/LinearDimension.h"

#include "host/database/entities/DxfCursorFields.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

namespace cad {

// The braces fill the struct in declaration order, so reordering its points would swap them
// without a compile error. The last value is the oblique angle, 0 for perpendicular extension
// lines.
LinearDimension::LinearDimension(const Point3d& xLine1Point, const Point3d& xLine2Point, const Point3d& dimLinePoint,
                                 const std::wstring& dimText, ObjectId dimStyle)
    : data_{xLine1Point, xLine2Point, dimLinePoint, 0.0}
{
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

Status LinearDimension::setXLine1Point(const Point3d& point)
{
    // Asked before the data is touched: on any other status the old point stays and the caller
    // gets that status.
    if (const Status s = changing(); s != Status::ok)
        return s;
    data_.xLine1Point = point;
    return Status::ok;
}

Status LinearDimension::setXLine2Point(const Point3d& point)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    data_.xLine2Point = point;
    return Status::ok;
}

Status LinearDimension::setDimLinePoint(const Point3d& point)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    data_.dimLinePoint = point;
    return Status::ok;
}

Status LinearDimension::setOblique(double angle)
{
    if (const Status s = changing(); s != Status::ok)
        return s;
    data_.oblique = angle;
    return Status::ok;
}

void LinearDimension::transformAngles(const Matrix3d& xform)
{
    // Zero stands for perpendicular extension lines, not for a direction in the plane, so it is
    // kept out of transformAngle, which could return some other value and lose that meaning.
    if (data_.oblique != 0.0)
        data_.oblique = transformAngle(data_.oblique, normal(), xform);
}

Status LinearDimension::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Dimension::dwgOutFields(filer); s != Status::ok)
        return s;
    // Must sit at the same place in the stream as dwgIn in the reader. The call returns nothing,
    // so the filer's own status is the result.
    data_.dwgOut(filer);
    return filer->filerStatus();
}

Status LinearDimension::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Dimension::dwgInFields(filer); s != Status::ok)
        return s;
    data_.dwgIn(filer);
    return filer->filerStatus();
}

namespace {

// The drawing-file groups of the aligned dimension subclass: the extension
// line points. The oblique angle is filed with the dimension's common
// groups; some files give it here.
template <class Visit, class Data> void forEachAlignedDimensionField(const Visit& visit, Data& data)
{
    visit(DxfSubclass{L"AcDbAlignedDimension"});
    visit(dxfField(13, data.xLine1Point));
    visit(dxfField(14, data.xLine2Point));
    // Read here but not written, so that the angle is not filed twice.
    visit(dxfDegrees(52, data.oblique, DxfWrite::never));
}

} // namespace

Status LinearDimension::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Dimension::dxfOutFields(filer); s != Status::ok)
        return s;
    forEachAlignedDimensionField(DxfFieldWriter(filer), data_);
    return filer->filerStatus();
}

Status LinearDimension::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Dimension::dxfInFields(filer); s != Status::ok)
        return s;
    // Groups outside the list are dropped by the empty handler. A missing subclass is no error
    // here: the false result is ignored and the points keep their values.
    readLinearGroups(filer, [](const TypedValue&) {});
    return filer->filerStatus();
}

bool LinearDimension::readLinearGroups(DxfFiler* filer, const std::function<void(const TypedValue&)>& onOther)
{
    // Tested before the cursor is made, so an object without the subclass leaves data_ as it was.
    if (!filer->atSubclassData(L"AcDbAlignedDimension"))
        return false;
    DxfGroupCursor g(filer);
    readDxfFields(g, [&](const auto& visit) { forEachAlignedDimensionField(visit, data_); }, onOther);
    return true;
}

} // namespace cad
