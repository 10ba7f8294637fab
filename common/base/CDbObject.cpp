#include "common/base/CDbObject.h"

#include "host/data/OleDate.h"
#include "host/platform/ComError.h"

using cad::VarType;

CDbObject::CDbObject()
{
    SetNull();
}

CDbObject::CDbObject(const cad::Variant& value) : m_value(value) {}

CDbObject::~CDbObject() = default;

void CDbObject::Set(const cad::Variant& value)
{
    m_value = value;
    // Empty and null are different variant types, and IsNull tests only for null, so empty is
    // changed to null here.
    if (m_value.isEmpty())
        SetNull();
}

bool CDbObject::IsNull() const
{
    return m_value.isNull();
}

void CDbObject::SetNull()
{
    m_value = cad::Variant::null();
}

bool CDbObject::ToBool() const
{
    return (m_value.rawBits() & 0xFFFFu) != 0;
}

std::uint8_t CDbObject::ToByte() const
{
    return static_cast<std::uint8_t>(m_value.rawBits() & 0xFFu);
}

std::int16_t CDbObject::ToShort() const
{
    return static_cast<std::int16_t>(m_value.rawBits() & 0xFFFFu);
}

std::int32_t CDbObject::ToInteger() const
{
    switch (m_value.type()) {
    case VarType::null:
        return 0;
    // Narrowing to 16 bits carries the sign over: bits 0xFFFF give -1, not 65535.
    case VarType::int16:
        return static_cast<std::int16_t>(m_value.integer());
    case VarType::decimal:
    case VarType::float32:
    case VarType::float64:
        return m_value.toInt32();
    default:
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_value.rawBits()));
    }
}

std::int32_t CDbObject::ToLong() const
{
    return ToInteger();
}

double CDbObject::ToDouble() const
{
    const VarType type = m_value.type();
    const bool isNumber = m_value.isInteger() || type == VarType::float32 || type == VarType::float64 ||
                          type == VarType::decimal;
    return isNumber ? m_value.toDouble() : 0.0;
}

std::wstring CDbObject::ToString() const
{
    if (m_value.isNull())
        return {};
    return m_value.toText();
}

std::time_t CDbObject::ToDateTime() const
{
    const VarType type = m_value.type();
    const bool holdsDate = type == VarType::date || type == VarType::float64 || type == VarType::float32;
    // Any other type is read as day 0.0, which is 30 December 1899, so the year test below returns
    // 0.
    const cad::DateTimeParts parts = cad::oleDateToParts(holdsDate ? m_value.real() : 0.0);
    if (parts.year < 1900)
        return 0;
    std::tm local{};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    // A negative flag lets mktime decide whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    // A date such as 1 June 1950 passes the 1900 test but gives a negative time and is refused
    // here.
    if (time < 0 || parts.year > 3000)
        throw cad::ComError(cad::comcode::invalidArg);
    return time;
}
