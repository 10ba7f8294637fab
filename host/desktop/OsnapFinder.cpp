/*
 * Finds the object snap for a cursor pixel among the candidate entities. Points the entities give
 * for the running modes and crossings of entity pairs compete in one Best, which keeps the closest
 * within the aperture. Nearest points on curves are tried only if that leaves no hit.
 */
#include "host/desktop/OsnapFinder.h"

#include "host/database/Curve.h"
#include "host/editor/Document.h"

#include <cmath>
#include <limits>

namespace cad {

namespace {

constexpr int kSnapsOff = 16384;
constexpr int kNearBit = 512;
constexpr int kIntersectionBit = 32;
// More candidates than this under the cursor are not paired for crossings.
constexpr std::size_t kMostPaired = 24;

// OSMODE bits of the modes entities answer themselves, in priority order.
constexpr std::pair<int, OsnapMode> kModes[] = {
    {1, OsnapMode::end},           {2, OsnapMode::mid},       {4, OsnapMode::center},
    {8, OsnapMode::node},          {16, OsnapMode::quad},     {64, OsnapMode::insertion},
    {128, OsnapMode::perpendicular}, {256, OsnapMode::tangent},
};

// Keeps the closest point offered so far. Distance is measured in pixels, after projection, so the
// aperture means the same at any zoom. The comparison is strict, so on a tie the earlier offer
// stays: with an aperture of 10, a point 3 across and 4 down (distance 5) is taken, another at 5
// is not, and one at 4 replaces it.
struct Best {
    std::optional<OsnapFinder::Hit> hit;
    double distance = std::numeric_limits<double>::max();

    void offer(const CanvasGeometry& g, double x, double y, double aperture, const Point3d& p, OsnapMode mode)
    {
        const Point2d at = g.pixelOf(p);
        const double d = std::hypot(at.x - x, at.y - y);
        if (d <= aperture && d < distance) {
            distance = d;
            hit = OsnapFinder::Hit{p, mode};
        }
    }
};

} // namespace

std::wstring OsnapFinder::modeNames(int modes)
{
    // The modes the finder runs, with the names CAD programs show.
    static constexpr std::pair<int, const wchar_t*> kNames[] = {
        {1, L"END"},  {2, L"MID"},  {4, L"CEN"},   {8, L"NOD"},  {16, L"QUA"},
        {32, L"INT"}, {64, L"INS"}, {128, L"PER"}, {256, L"TAN"}, {kNearBit, L"NEA"},
    };
    std::wstring names;
    // The off bit wins over the modes set beside it: 35 gives "END MID INT", 35 + 16384 gives an
    // empty text.
    if (modes & kSnapsOff)
        return names;
    for (const auto& [bit, name] : kNames)
        if (modes & bit)
            names += (names.empty() ? L"" : L" ") + std::wstring(name);
    return names;
}

bool OsnapFinder::isActive() const { return modes_ != 0 && !(modes_ & kSnapsOff); }

std::optional<OsnapFinder::Hit> OsnapFinder::find(const CanvasGeometry& g, double x, double y, double aperture,
                                                  const ObjectIdArray& candidates) const
{
    if (!isActive())
        return std::nullopt;
    const Point3d cursor = g.worldAt(x, y);
    // Ids whose object is no entity are dropped here, so the pairing limit below counts real
    // entities only.
    std::vector<const Entity*> entities;
    for (ObjectId id : candidates)
        if (const auto* e = Entity::cast(id.object()))
            entities.push_back(e);
    Best best;
    for (const Entity* e : entities)
        for (const auto& [bit, mode] : kModes) {
            if (!(modes_ & bit))
                continue;
            Point3dArray points;
            IntArray ids;
            // The last point goes along with the cursor because perpendicular and tangent points
            // depend on where the line comes from.
            if (e->getOsnapPoints(mode, 0, cursor, doc_.lastPoint(), Matrix3d(), points, ids) == Status::ok)
                for (const Point3d& p : points)
                    best.offer(g, x, y, aperture, p, mode);
        }
    // Pairs grow with the square of the count: 24 entities make 276 intersection calls, while 25
    // make none, as crossings are then skipped altogether.
    if ((modes_ & kIntersectionBit) && entities.size() <= kMostPaired)
        for (std::size_t i = 0; i < entities.size(); ++i)
            for (std::size_t j = i + 1; j < entities.size(); ++j) {
                Point3dArray points;
                if (entities[i]->intersectWith(entities[j], Intersect::onBothOperands, points) == Status::ok)
                    for (const Point3d& p : points)
                        best.offer(g, x, y, aperture, p, OsnapMode::intersection);
            }
    // A curve's closest point is hardly ever farther from the cursor than its end or middle, so in
    // open competition it would crowd out the other modes.
    if (!best.hit && (modes_ & kNearBit))
        for (const Entity* e : entities)
            if (const auto* curve = Curve::cast(e)) {
                Point3d closest;
                if (curve->getClosestPointTo(cursor, closest) == Status::ok)
                    best.offer(g, x, y, aperture, closest, OsnapMode::near);
            }
    return best.hit;
}

} // namespace cad
