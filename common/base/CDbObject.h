#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/data/Variant.h"

#include <cstdint>
#include <ctime>
#include <string>

// One value of a database row (or of a scalar query), converted on request
// to the type the caller wants. A value is either null or one value of the
// type the data source delivered.
class VRELCOMMONLIB_API CDbObject {
public:
    CDbObject();
    explicit CDbObject(const cad::Variant& value);
    virtual ~CDbObject();

    // Keeps a copy of the value; an empty value becomes null.
    void Set(const cad::Variant& value);
    bool IsNull() const;

    // The stored 16-bit value is not zero (no conversion).
    bool ToBool() const;
    // The lowest byte of the stored value; 0 for null.
    std::uint8_t ToByte() const;
    // The stored 16-bit value (no conversion).
    std::int16_t ToShort() const;
    // Integers as they are (16-bit ones sign-extended), decimals and floating
    // values rounded to the nearest integer (halves to even); 0 for null.
    // cad::ComError when the number does not fit.
    std::int32_t ToInteger() const;
    std::int32_t ToLong() const;
    // The number; 0.0 for null and for values that are not numbers.
    double ToDouble() const;
    // Null gives the empty text; other values are converted to text.
    std::wstring ToString() const;
    // Seconds since 1970 of the stored date read as local time; 0 before
    // 1900. cad::ComError (invalid argument) when the date lies before 1970
    // or after the year 3000.
    std::time_t ToDateTime() const;

private:
    void SetNull();

    cad::Variant m_value;
};
