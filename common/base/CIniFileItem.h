#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

// One key and its value, as a section of an INI file lists them.
class VRELCOMMONLIB_API CIniFileItem {
public:
    CIniFileItem() = default;
    CIniFileItem(std::wstring key, std::wstring value);

    bool operator==(const CIniFileItem&) const = default;

    std::wstring m_strKey;
    std::wstring m_strValue;
};
