#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cad {

// Type tags of a value, with the original's numbers.
enum class VarType : uint16_t {
    empty = 0,
    null = 1,
    int16 = 2,
    int32 = 3,
    float32 = 4,
    float64 = 5,
    date = 7,
    text = 8,
    boolean = 11,
    decimal = 14,
    int8 = 16,
    uint8 = 17,
    uint16 = 18,
    uint32 = 19,
    int64 = 20,
    uint64 = 21,
    bytes = 0x2011, // a one-dimensional byte array with lower bound 0
};

// A fixed-point decimal: mantissa / 10^scale.
struct Decimal {
    __int128 mantissa = 0;
    uint8_t scale = 0;
    bool operator==(const Decimal&) const = default;
};

// One value as the data and workbook stand-ins hand it out: a type tag and
// the value stored for it, with the original's automation conversions.
// The conversions throw cad::ComError (type mismatch, overflow) where the
// original's do; nothing else throws.
class CAD_API Variant {
public:
    Variant() = default;
    Variant(bool value);
    Variant(int16_t value);
    Variant(int32_t value);
    Variant(int64_t value);
    Variant(float value);
    Variant(double value);
    Variant(std::wstring text);
    Variant(const wchar_t* text);
    Variant(std::vector<uint8_t> bytes);

    static Variant null();
    static Variant fromInteger(VarType type, int64_t value);
    static Variant fromDate(double oleDate);
    static Variant fromDecimal(Decimal value);
    // A decimal number text ("-12.50"); a null value when it is not one.
    static Variant parseDecimal(std::string_view text);

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == VarType::empty; }
    bool isNull() const { return type_ == VarType::null; }
    bool isInteger() const;

    // The stored value without conversion (zero or empty for another type).
    int64_t integer() const;
    double real() const;
    const std::wstring& text() const;
    const std::vector<uint8_t>& bytes() const;
    Decimal decimal() const;
    // The 8 bytes the original's variant holds for a scalar: an integer
    // zero-extended from its width, a boolean as 0xFFFF or 0, a float or
    // double as its bits; 0 for texts, byte arrays, null and empty.
    uint64_t rawBits() const;

    // Automation conversions.
    std::wstring toText() const;
    int32_t toInt32() const;
    int64_t toInt64() const;
    double toDouble() const;
    bool toBool() const;
    double toDate() const;

    bool operator==(const Variant&) const = default;

private:
    Variant(VarType type, std::variant<std::monostate, int64_t, double, std::wstring, std::vector<uint8_t>, Decimal> value)
        : type_(type), value_(std::move(value))
    {
    }

    VarType type_ = VarType::empty;
    std::variant<std::monostate, int64_t, double, std::wstring, std::vector<uint8_t>, Decimal> value_;
};

} // namespace cad
