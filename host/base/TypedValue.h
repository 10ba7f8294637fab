#pragma once

#include "host/base/DxfCode.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace cad {

using ByteArray = std::vector<std::uint8_t>;

// One group of a typed-value list: a DXF group code and its value. The code
// decides the value's kind (see dxfValueType); integers of every width are
// held as 64-bit values and narrowed where they are filed.
class CAD_API TypedValue {
public:
    using Value = std::variant<std::monostate, std::int64_t, double, Point3d, std::wstring, ObjectId, ByteArray>;

    TypedValue() = default;
    TypedValue(int code, const std::wstring& s) : code_(code), value_(s) {}
    TypedValue(int code, const wchar_t* s) : code_(code), value_(std::wstring(s ? s : L"")) {}
    TypedValue(int code, std::int64_t v) : code_(code), value_(v) {}
    TypedValue(int code, int v) : code_(code), value_(static_cast<std::int64_t>(v)) {}
    TypedValue(int code, unsigned v) : code_(code), value_(static_cast<std::int64_t>(v)) {}
    TypedValue(int code, long long v) : code_(code), value_(static_cast<std::int64_t>(v)) {}
    TypedValue(int code, bool v) : code_(code), value_(static_cast<std::int64_t>(v)) {}
    TypedValue(int code, double v) : code_(code), value_(v) {}
    TypedValue(int code, const Point3d& p) : code_(code), value_(p) {}
    // A 2D point keeps that it has no z, so drawing files write it as x and y only.
    TypedValue(int code, const Point2d& p) : code_(code), value_(Point3d(p)), is2d_(true) {}
    TypedValue(int code, const Vector3d& v) : code_(code), value_(Point3d(v.x, v.y, v.z)) {}
    TypedValue(int code, ObjectId id) : code_(code), value_(id) {}
    TypedValue(int code, ByteArray bytes) : code_(code), value_(std::move(bytes)) {}

    int code() const { return code_; }
    void setCode(int code) { code_ = code; }
    DxfValueType type() const { return dxfValueType(code_); }
    const Value& value() const { return value_; }

    bool isText() const { return std::holds_alternative<std::wstring>(value_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isReal() const { return std::holds_alternative<double>(value_); }
    bool isPoint() const { return std::holds_alternative<Point3d>(value_); }
    bool isId() const { return std::holds_alternative<ObjectId>(value_); }
    bool isBinary() const { return std::holds_alternative<ByteArray>(value_); }
    bool is2dPoint() const { return is2d_; }

    // Typed reads; a value of another kind reads as 0, empty or null.
    const std::wstring& asText() const;
    std::int64_t asInt() const;
    std::int16_t asInt16() const { return static_cast<std::int16_t>(asInt()); }
    std::int32_t asInt32() const { return static_cast<std::int32_t>(asInt()); }
    double asReal() const;
    Point3d asPoint() const;
    ObjectId asId() const;
    const ByteArray& asBinary() const;

    bool operator==(const TypedValue& o) const;

private:
    int code_ = -9999;
    Value value_;
    bool is2d_ = false;
};

} // namespace cad
