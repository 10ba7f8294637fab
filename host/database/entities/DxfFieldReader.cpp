#include "host/database/entities/DxfFieldReader.h"

#include <algorithm>
#include <limits>

namespace cad {

namespace {

// A damaged file may hold a number wider than the field: it is pinned to the
// field's range rather than cut to its low bits, so that a range check on the
// field refuses it as it would the number in the file.
template <class Int> Int pinnedToRange(std::int64_t value)
{
    return static_cast<Int>(std::clamp<std::int64_t>(value, std::numeric_limits<Int>::min(),
                                                     std::numeric_limits<Int>::max()));
}

} // namespace

double DxfFieldReader::inRadians(double degrees) { return curvesupport::toRadians(degrees); }

void DxfFieldReader::read(double& value) const { value = group_.asReal(); }
void DxfFieldReader::read(Point2d& value) const { value = group_.asPoint().convert2d(); }
void DxfFieldReader::read(Point3d& value) const { value = group_.asPoint(); }
void DxfFieldReader::read(Vector2d& value) const { value = group_.asPoint().convert2d().asVector(); }
void DxfFieldReader::read(Vector3d& value) const { value = group_.asPoint().asVector(); }
void DxfFieldReader::read(std::wstring& value) const { value = group_.asText(); }
void DxfFieldReader::read(std::int16_t& value) const { value = pinnedToRange<std::int16_t>(group_.asInt()); }
void DxfFieldReader::read(std::int32_t& value) const { value = pinnedToRange<std::int32_t>(group_.asInt()); }
void DxfFieldReader::read(bool& value) const { value = group_.asInt() != 0; }
void DxfFieldReader::read(ObjectId& value) const { value = group_.asId(); }

} // namespace cad
