#pragma once

#include <string>

// One axis of an axis grid: the label in its bubble and its position (an X
// coordinate for an axis of the horizontal list, a Y coordinate for one of
// the vertical list).
class CAxisNameValue {
public:
    CAxisNameValue() = default;
    CAxisNameValue(const wchar_t* szName, double dValue) : m_strName(szName ? szName : L""), m_dValue(dValue) {}

    // May carry "{upper^lower}" runs, drawn as small stacked texts.
    std::wstring m_strName;
    double m_dValue = 0.0;
};
