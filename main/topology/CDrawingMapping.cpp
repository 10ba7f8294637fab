/*
 * Converts points between a drawing's units and topology metres by shifting from one box's minimum
 * corner to the other's and scaling.
 */
#include "main/topology/CDrawingMapping.h"

namespace {
constexpr double kMappingBoxTolerance = 1e-4;
}

cad::Point3d CDrawingMapping::ToTopology(const cad::Point3d& point) const
{
    // With m_scale 100 the factor is 0.1: 50 units right of m_drawingMinX lie 5 metres right of
    // m_topologyMinX. Height is scaled without a shift.
    const double factor = m_scale * 0.001;
    return {(point.x - m_drawingMinX) * factor + m_topologyMinX, (point.y - m_drawingMinY) * factor + m_topologyMinY,
        point.z * factor};
}

cad::Point3d CDrawingMapping::ToDrawing(const cad::Point3d& point) const
{
    const double factor = 1000.0 / m_scale;
    return {(point.x - m_topologyMinX) * factor + m_drawingMinX, (point.y - m_topologyMinY) * factor + m_drawingMinY,
        point.z * factor};
}

bool CDrawingMapping::Contains(double x, double y) const
{
    return x >= m_topologyMinX - kMappingBoxTolerance && x <= m_topologyMaxX + kMappingBoxTolerance
        && y >= m_topologyMinY - kMappingBoxTolerance && y <= m_topologyMaxY + kMappingBoxTolerance;
}
