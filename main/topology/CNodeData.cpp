/*
 * Sets a node's coordinates and compares them with a point axis by axis; the tolerance is strict,
 * so a difference of exactly 0.001 is no match.
 */
#include "main/topology/CNodeData.h"

#include <cmath>

namespace {
constexpr double kNodePointTolerance = 0.001;
}

void CNodeData::SetPoint(double x, double y, double z)
{
    m_x = x;
    m_y = y;
    m_z = z;
}

bool CNodeData::IsAtPlanPoint(const cad::Point2d& point) const
{
    return std::fabs(m_x - point.x) < kNodePointTolerance && std::fabs(m_y - point.y) < kNodePointTolerance;
}

bool CNodeData::IsAtPoint(const cad::Point3d& point) const
{
    return IsAtPlanPoint(point.convert2d()) && std::fabs(m_z - point.z) < kNodePointTolerance;
}
