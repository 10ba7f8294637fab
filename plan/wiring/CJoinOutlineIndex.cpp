#include "plan/wiring/CJoinOutlineIndex.h"

#include "plan/wiring/CJoinOutline.h"

#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::vector<cad::Extents2d> PlanBoxesOf(const std::vector<CJoinOutline>& outlines)
{
    std::vector<cad::Extents2d> boxes;
    boxes.reserve(outlines.size());
    for (const CJoinOutline& outline : outlines) {
        const cad::Extents3d& extents = outline.Extents();
        if (outline.IsValid())
            boxes.emplace_back(extents.minPoint().convert2d(), extents.maxPoint().convert2d());
        else
            boxes.emplace_back();
    }
    return boxes;
}

// How much nearer than its box an outline's nearest point may come out by
// rounding: far more than the last bits of the coordinates, far less than
// anything drawn.
double NearestPointSlack(const cad::Point3d& position, double dDistance)
{
    return 1e-9 * (1.0 + dDistance + std::fabs(position.x) + std::fabs(position.y));
}

} // namespace

CJoinOutlineIndex::CJoinOutlineIndex(const std::vector<CJoinOutline>& outlines)
    : m_outlines(outlines), m_index(PlanBoxesOf(outlines))
{
}

CJoinOutlineIndex::~CJoinOutlineIndex() = default;

std::vector<int> CJoinOutlineIndex::Overlapping(const cad::Extents3d& extents) const
{
    return m_index.Meeting(extents.minPoint().convert2d(), extents.maxPoint().convert2d(), CJoinOutline::kOverlapTol);
}

bool CJoinOutlineIndex::GetNearestPoint(const cad::Point3d& position, cad::Point3d& nearest) const
{
    double dNearest = std::numeric_limits<double>::infinity();
    int nearestPlace = -1;
    // Outlines come nearest box first; once a box lies beyond the nearest
    // point found, no outline further on holds a nearer or an equally near
    // point, so the search stops there.
    m_index.VisitNearest(position.convert2d(), [&](int place, double dBoxDistance) {
        if (dBoxDistance > dNearest + NearestPointSlack(position, dNearest))
            return false;
        cad::Point3d closest;
        if (!m_outlines[static_cast<std::size_t>(place)].GetClosestPoint(position, closest))
            return true;
        const double dDistance = std::hypot(closest.x - position.x, closest.y - position.y);
        if (dDistance < dNearest || (dDistance == dNearest && place < nearestPlace)) {
            dNearest = dDistance;
            nearestPlace = place;
            nearest = closest;
        }
        return true;
    });
    return nearestPlace >= 0;
}
