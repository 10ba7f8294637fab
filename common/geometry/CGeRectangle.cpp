/*
 * Copies four limits in and out unchecked; IsValid alone compares them, so zero width, zero height
 * and reversed limits count as invalid.
 */
#include "common/geometry/CGeRectangle.h"

void CGeRectangle::Set(double minX, double minY, double maxX, double maxY)
{
    m_dMinX = minX;
    m_dMinY = minY;
    m_dMaxX = maxX;
    m_dMaxY = maxY;
}

void CGeRectangle::Get(double& minX, double& minY, double& maxX, double& maxY) const
{
    minX = m_dMinX;
    minY = m_dMinY;
    maxX = m_dMaxX;
    maxY = m_dMaxY;
}

bool CGeRectangle::IsValid() const
{
    return m_dMaxX > m_dMinX && m_dMaxY > m_dMinY;
}
