/*
 * Joins boxes by taking the smaller minima and the larger maxima, so joining an empty box changes
 * nothing.
 */
#include "common/drawing/CRectExtent.h"

#include <algorithm>

CRectExtent::CRectExtent(double minX, double minY, double maxX, double maxY)
    : m_dMinX(minX), m_dMinY(minY), m_dMaxX(maxX), m_dMaxY(maxY)
{
}

CRectExtent::~CRectExtent() = default;

void CRectExtent::AddExt(const CRectExtent& other)
{
    m_dMinX = std::min(m_dMinX, other.m_dMinX);
    m_dMinY = std::min(m_dMinY, other.m_dMinY);
    m_dMaxX = std::max(m_dMaxX, other.m_dMaxX);
    m_dMaxY = std::max(m_dMaxY, other.m_dMaxY);
}
