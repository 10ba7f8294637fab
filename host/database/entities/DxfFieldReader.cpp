#include "host/database/entities/DxfFieldReader.h"

namespace cad {

double DxfFieldReader::inRadians(double degrees) { return curvesupport::toRadians(degrees); }

void DxfFieldReader::read(double& value) const { value = group_.asReal(); }
void DxfFieldReader::read(Point2d& value) const { value = group_.asPoint().convert2d(); }
void DxfFieldReader::read(Point3d& value) const { value = group_.asPoint(); }
void DxfFieldReader::read(Vector2d& value) const { value = group_.asPoint().convert2d().asVector(); }
void DxfFieldReader::read(Vector3d& value) const { value = group_.asPoint().asVector(); }
void DxfFieldReader::read(std::wstring& value) const { value = group_.asText(); }
void DxfFieldReader::read(std::int16_t& value) const { value = group_.asInt16(); }
void DxfFieldReader::read(std::int32_t& value) const { value = group_.asInt32(); }
void DxfFieldReader::read(bool& value) const { value = group_.asInt() != 0; }
void DxfFieldReader::read(ObjectId& value) const { value = group_.asId(); }

} // namespace cad
