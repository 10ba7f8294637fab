/*
 * Each setter fills the member of its own kind and sets the type, leaving the other members as
 * they were.
 */
#include "appcommon/projectdb/CSqliteValue.h"

void CSqliteValue::SetInteger(int value)
{
    m_nValue = value;
    m_type = Integer;
}

void CSqliteValue::SetDouble(double value)
{
    m_dValue = value;
    m_type = Real;
}

void CSqliteValue::SetString(const std::wstring& value)
{
    m_strValue = value;
    m_type = Text;
}

bool CSqliteValue::ToBool() const
{
    return m_strValue == L"Y" || m_strValue == L"y";
}
