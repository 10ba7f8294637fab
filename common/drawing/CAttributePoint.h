#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <string>

// One attribute of a block reference: its tag, its position (the insertion
// point, not the alignment point) and its text.
class VRELCOMMONLIB_API CAttributePoint {
public:
    CAttributePoint() = default;
    CAttributePoint(const std::wstring& strTag, const cad::Point3d& ptPosition, const std::wstring& strText)
        : m_strTag(strTag), m_ptPosition(ptPosition), m_strText(strText)
    {
    }

    std::wstring m_strTag;
    cad::Point3d m_ptPosition;
    std::wstring m_strText;
};
