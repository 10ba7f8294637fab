/*
 * Passes each value to the filer call for its C++ type, so a field's declared type decides how its
 * group is filed. The templates in the header pick the overload and convert angles first.
 */
#include "host/database/entities/DxfFieldWriter.h"

#include "host/database/entities/CurveSupport.h"

namespace cad {

double DxfFieldWriter::inDegrees(double radians) { return curvesupport::toDegrees(radians); }

void DxfFieldWriter::write(int code, double value) const { filer_->writeDouble(code, value); }
void DxfFieldWriter::write(int code, const Point2d& value) const { filer_->writePoint2d(code, value); }
void DxfFieldWriter::write(int code, const Point3d& value) const { filer_->writePoint3d(code, value); }
// A 2D vector is filed through the point call with its components unchanged, while a 3D vector has
// a filer call of its own.
void DxfFieldWriter::write(int code, const Vector2d& value) const
{
    filer_->writePoint2d(code, Point2d(value.x, value.y));
}
void DxfFieldWriter::write(int code, const Vector3d& value) const { filer_->writeVector3d(code, value); }
void DxfFieldWriter::write(int code, const std::wstring& value) const { filer_->writeString(code, value); }
void DxfFieldWriter::write(int code, std::int16_t value) const { filer_->writeInt16(code, value); }
void DxfFieldWriter::write(int code, std::int32_t value) const { filer_->writeInt32(code, value); }
void DxfFieldWriter::write(int code, bool value) const { filer_->writeBool(code, value); }
void DxfFieldWriter::write(int code, ObjectId value) const { filer_->writeObjectId(code, value); }

} // namespace cad
