#pragma once

#include <cstdint>
#include <string>

// One field of a row of the project database. Its kind follows the column's
// declared type, not what the row holds; the accessors never look at it, so
// the text of a number is empty and the numbers of a text or null value are 0.
class CSqliteValue {
public:
    enum Type { Null = -1, Integer = 0, Real = 1, Text = 2 };

    void SetInteger(int value);
    void SetDouble(double value);
    void SetString(const std::wstring& value);

    Type GetType() const { return m_type; }
    // ToLong reads id columns, ToInteger codes; both give the integer.
    int ToInteger() const { return m_nValue; }
    std::int32_t ToLong() const { return m_nValue; }
    double ToDouble() const { return m_dValue; }
    // Valid while the value lives.
    const wchar_t* ToString() const { return m_strValue.c_str(); }
    // The "Y"/"N" flags of the database: true only for Y or y.
    bool ToBool() const;

private:
    Type m_type = Null;
    int m_nValue = 0;
    double m_dValue = 0.0;
    std::wstring m_strValue;
};
