#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point2d.h"

#include <string>

// A vertical marker of a chart: a line down from a point of the data to
// below the X axis, with a label.
class VRELCOMMONLIB_API CAxisLabel {
public:
    CAxisLabel() = default;
    CAxisLabel(const cad::Point2d& ptPosition, const std::wstring& strText) : m_ptPosition(ptPosition), m_strText(strText)
    {
    }

    cad::Point2d m_ptPosition{0.0, 0.0};
    std::wstring m_strText;
};
