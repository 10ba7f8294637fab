#pragma once

#include "host/geometry/Point3d.h"

#include <cstdint>

// Where one drawing lies in the topology frame: its model-space box in
// drawing units, the same box in topology units (metres), and its scale.
class CDrawingMapping {
public:
    cad::Point3d ToTopology(const cad::Point3d& point) const;
    cad::Point3d ToDrawing(const cad::Point3d& point) const;
    // The topology box widened by 1e-4 holds the plan point.
    bool Contains(double x, double y) const;

    double m_drawingMinX = 0.0;
    double m_drawingMinY = 0.0;
    double m_drawingMaxX = 0.0;
    double m_drawingMaxY = 0.0;
    double m_topologyMinX = 0.0;
    double m_topologyMinY = 0.0;
    double m_topologyMaxX = 0.0;
    double m_topologyMaxY = 0.0;
    std::int32_t m_scale = 1;
};
