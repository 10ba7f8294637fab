#pragma once

#include "host/geometry/Point3d.h"

#include <cstdint>
#include <vector>

// One node of the topology graph, held in topology coordinates (metres).
class CNodeData {
public:
    CNodeData() = default;
    CNodeData(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    CNodeData(const CNodeData&) = default;
    CNodeData& operator=(const CNodeData&) = default;
    virtual ~CNodeData() = default;

    void SetPoint(double x, double y, double z);
    void SetPoint(const cad::Point3d& point) { SetPoint(point.x, point.y, point.z); }
    cad::Point3d GetPoint() const { return {m_x, m_y, m_z}; }
    // Within 0.001 in x and y.
    bool IsAtPlanPoint(const cad::Point2d& point) const;
    // Within 0.001 in x, y and z.
    bool IsAtPoint(const cad::Point3d& point) const;

    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    std::uint8_t m_flag = 0;              // attachment flag, read by the file and FindFlaggedNodeNear
    std::vector<std::int32_t> m_edges;    // edges that start or end here, in the order added
    std::vector<std::int32_t> m_entities; // lead-symbol records whose shaft ends here
    std::int16_t m_drawing = 0;           // drawing (coordinate mapping) the node belongs to
};
