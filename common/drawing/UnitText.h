#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

// One run of a marked-up label: a plain piece drawn at full size, or a
// markup block "{upper^lower}" whose two small texts stand one above the
// other (the plain text is then empty).
class VRELCOMMONLIB_API UnitText {
public:
    UnitText() = default;
    UnitText(const std::wstring& strText, const std::wstring& strUpperText, const std::wstring& strLowerText)
        : m_strText(strText), m_strUpperText(strUpperText), m_strLowerText(strLowerText)
    {
    }

    std::wstring m_strText;
    std::wstring m_strUpperText;
    std::wstring m_strLowerText;
};
