#pragma once

#include "host/base/DxfCode.h"
#include "host/base/ObjectId.h"
#include "host/base/ResBuf.h"
#include "host/dxf/DxfRawGroup.h"
#include "host/dxf/DxfTokenizer.h"
#include "host/platform/CodePage.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

// Groups as a drawing file's text holds them (a code line, then a value
// line), typed as the drawing-file reader types them, for the fuzz targets
// whose input is a list of groups. A group whose value does not read as its
// code's type, a whole number outside its code's width or a real that is
// not finite is passed over;
// a text ends at its first NUL; a point is its x group with the y and z
// groups that follow (codes 10, 20 and 30 apart); references to objects are
// null. Bytes that are no groups give none.
namespace grouptext {

// Whole numbers, and reals that are finite (the reader refuses others).
template <class T> bool parseNumber(std::string_view text, T& value)
{
    const std::string_view trimmed = cad::dxfTrimmed(text);
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            return false;
    return error == std::errc() && end == trimmed.data() + trimmed.size();
}

// The signed or unsigned range of the width, as the reader takes it.
inline bool fitsWidth(cad::DxfValueType type, std::int64_t value)
{
    switch (type) {
    case cad::DxfValueType::int16:
        return value >= -32768 && value <= 65535;
    case cad::DxfValueType::int32:
        return value >= -2147483648LL && value <= 4294967295LL;
    case cad::DxfValueType::boolean:
        return value >= -128 && value <= 255;
    default:
        return true;
    }
}

inline bool parseBytes(std::string_view hex, cad::ByteArray& bytes)
{
    hex = cad::dxfTrimmed(hex);
    if (hex.size() % 2)
        return false;
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        std::uint8_t byte = 0;
        const auto [end, error] = std::from_chars(hex.data() + at, hex.data() + at + 2, byte, 16);
        if (error != std::errc() || end != hex.data() + at + 2)
            return false;
        bytes.push_back(byte);
    }
    return true;
}

// The point whose x group stands at i; i moves to its last group.
inline bool parsePoint(const std::vector<cad::DxfRawGroup>& raw, std::size_t& i, cad::Point3d& point)
{
    const int code = raw[i].code;
    if (!parseNumber(raw[i].value, point.x))
        return false;
    if (i + 1 < raw.size() && raw[i + 1].code == code + 10 && parseNumber(raw[i + 1].value, point.y))
        ++i;
    if (i + 1 < raw.size() && raw[i + 1].code == code + 20 && parseNumber(raw[i + 1].value, point.z))
        ++i;
    return true;
}

inline cad::ResBuf parseGroups(std::string_view bytes)
{
    std::vector<cad::DxfRawGroup> raw;
    cad::DxfTokenizer tokenizer(bytes);
    cad::ResBuf groups;
    for (cad::DxfRawGroup group; tokenizer.next(group);)
        raw.push_back(group);
    if (tokenizer.failed())
        return groups;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const int code = raw[i].code;
        const std::string_view value = raw[i].value;
        const cad::DxfValueType type = cad::dxfValueType(code);
        std::int64_t whole = 0;
        double real = 0.0;
        cad::Point3d point;
        cad::ByteArray chunk;
        switch (type) {
        case cad::DxfValueType::text:
        case cad::DxfValueType::handle:
            groups.append(cad::TypedValue(code, cad::fromUtf8(value.substr(0, value.find('\0')))));
            break;
        case cad::DxfValueType::real:
            if (parseNumber(value, real))
                groups.append(cad::TypedValue(code, real));
            break;
        case cad::DxfValueType::int16:
        case cad::DxfValueType::int32:
        case cad::DxfValueType::int64:
        case cad::DxfValueType::boolean:
            if (parseNumber(value, whole) && fitsWidth(type, whole))
                groups.append(cad::TypedValue(code, whole));
            break;
        case cad::DxfValueType::point:
            if (parsePoint(raw, i, point))
                groups.append(cad::TypedValue(code, point));
            break;
        case cad::DxfValueType::binary:
            if (parseBytes(value, chunk))
                groups.append(cad::TypedValue(code, std::move(chunk)));
            break;
        case cad::DxfValueType::objectId:
            groups.append(cad::TypedValue(code, cad::ObjectId()));
            break;
        case cad::DxfValueType::invalid:
            break;
        }
    }
    return groups;
}

} // namespace grouptext
