#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

// One entry of the linetype library: a linetype's name and its definition
// line (CLinetypeUtil::LinetypeToString).
class VRELCOMMONLIB_API CLinetypeItem {
public:
    CLinetypeItem() = default;
    CLinetypeItem(const std::wstring& strName, const std::wstring& strDefinition)
        : m_strName(strName), m_strDefinition(strDefinition)
    {
    }

    std::wstring m_strName;
    std::wstring m_strDefinition;
};
