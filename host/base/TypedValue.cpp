#include "host/base/TypedValue.h"

namespace cad {

const std::wstring& TypedValue::asText() const
{
    static const std::wstring empty;
    const auto* s = std::get_if<std::wstring>(&value_);
    return s ? *s : empty;
}

std::int64_t TypedValue::asInt() const
{
    if (const auto* i = std::get_if<std::int64_t>(&value_))
        return *i;
    if (const auto* d = std::get_if<double>(&value_))
        return static_cast<std::int64_t>(*d);
    return 0;
}

double TypedValue::asReal() const
{
    if (const auto* d = std::get_if<double>(&value_))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value_))
        return static_cast<double>(*i);
    return 0.0;
}

Point3d TypedValue::asPoint() const
{
    const auto* p = std::get_if<Point3d>(&value_);
    return p ? *p : Point3d();
}

ObjectId TypedValue::asId() const
{
    const auto* id = std::get_if<ObjectId>(&value_);
    return id ? *id : ObjectId();
}

const ByteArray& TypedValue::asBinary() const
{
    static const ByteArray empty;
    const auto* b = std::get_if<ByteArray>(&value_);
    return b ? *b : empty;
}

bool TypedValue::operator==(const TypedValue& o) const
{
    if (code_ != o.code_ || value_.index() != o.value_.index())
        return false;
    if (isPoint()) {
        const Point3d a = asPoint(), b = o.asPoint();
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    return value_ == o.value_;
}

} // namespace cad
