#include "common/geometry/CBoxSpatialIndex.h"

#include "common/geometry/CGeRectangleUtil.h"

// The R-tree of Debian's Boost still includes a header Boost has deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
// The point-to-box distances of nearest queries.
#include <boost/geometry/strategies/strategies.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using PlanPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using PlanBox = bg::model::box<PlanPoint>;
using PlacedBox = std::pair<PlanBox, int>;

PlanBox ToPlanBox(const cad::Extents2d& box)
{
    return PlanBox({box.minPoint().x, box.minPoint().y}, {box.maxPoint().x, box.maxPoint().y});
}

// How far a box must be widened so that every box meeting the rectangle
// within the tolerance meets the widened one in the tree's own test, whose
// sums round otherwise.
double WideningOf(const cad::Point2d& p1, const cad::Point2d& p2, double tol)
{
    const double magnitude = std::max({1.0, std::fabs(p1.x), std::fabs(p1.y), std::fabs(p2.x), std::fabs(p2.y)});
    return tol + 1e-12 * magnitude;
}

// The nearest boxes a nearest query asks for first.
constexpr std::size_t kFirstNearestBatch = 8;

double DistanceFromBox(const cad::Extents2d& box, const cad::Point2d& pt)
{
    const double dx = std::max({box.minPoint().x - pt.x, 0.0, pt.x - box.maxPoint().x});
    const double dy = std::max({box.minPoint().y - pt.y, 0.0, pt.y - box.maxPoint().y});
    return std::hypot(dx, dy);
}

} // namespace

struct CBoxSpatialIndex::Tree {
    // Packed in one go from the whole list.
    explicit Tree(const std::vector<PlacedBox>& boxes) : rtree(boxes) {}
    bgi::rtree<PlacedBox, bgi::rstar<16>> rtree;
};

CBoxSpatialIndex::CBoxSpatialIndex(const std::vector<cad::Extents2d>& boxes) : m_boxes(boxes)
{
    std::vector<PlacedBox> placed;
    placed.reserve(boxes.size());
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        if (!boxes[i].isEmpty())
            placed.emplace_back(ToPlanBox(boxes[i]), i);
    m_pTree = std::make_unique<Tree>(placed);
}

CBoxSpatialIndex::~CBoxSpatialIndex() = default;

std::vector<int> CBoxSpatialIndex::Meeting(const cad::Point2d& p1, const cad::Point2d& p2, double tol) const
{
    const double widening = WideningOf(p1, p2, tol);
    const PlanBox query({std::min(p1.x, p2.x) - widening, std::min(p1.y, p2.y) - widening},
                        {std::max(p1.x, p2.x) + widening, std::max(p1.y, p2.y) + widening});
    std::vector<int> places;
    for (auto it = m_pTree->rtree.qbegin(bgi::intersects(query)); it != m_pTree->rtree.qend(); ++it) {
        const cad::Extents2d& box = m_boxes[static_cast<std::size_t>(it->second)];
        if (CGeRectangleUtil::IntersectWithRectangle(box.minPoint(), box.maxPoint(), p1, p2, tol))
            places.push_back(it->second);
    }
    std::sort(places.begin(), places.end());
    return places;
}

void CBoxSpatialIndex::VisitNearest(const cad::Point2d& pt,
                                    const std::function<bool(int place, double distance)>& visit) const
{
    const std::size_t count = m_pTree->rtree.size();
    const PlanPoint from(pt.x, pt.y);
    // The tree orders only the k nearest boxes a query asks for, so a
    // visit that stops early (most do, after a few) sorts a few boxes, not
    // all of them. A visit that goes on asks for twice as many and passes
    // over those it has had: any box beyond the first k lies no nearer than
    // the k-th, so the visit still meets them nearest first.
    std::vector<int> visited;  // ascending
    for (std::size_t k = std::min(kFirstNearestBatch, count); k > 0; k = std::min(2 * k, count)) {
        const std::size_t before = visited.size();
        for (auto it = m_pTree->rtree.qbegin(bgi::nearest(from, static_cast<unsigned>(k))); it != m_pTree->rtree.qend();
             ++it) {
            const int place = it->second;
            if (std::binary_search(visited.begin(), visited.begin() + static_cast<std::ptrdiff_t>(before), place))
                continue;
            visited.push_back(place);
            if (!visit(place, DistanceFromBox(m_boxes[static_cast<std::size_t>(place)], pt)))
                return;
        }
        if (k == count)
            return;
        const auto batch = visited.begin() + static_cast<std::ptrdiff_t>(before);
        std::sort(batch, visited.end());
        std::inplace_merge(visited.begin(), batch, visited.end());
    }
}
