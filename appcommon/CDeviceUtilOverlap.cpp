// Block devices lying on top of each other.
#include "appcommon/CDeviceUtil.h"

#include "appcommon/CDeviceHolder.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "host/geometry/Point2d.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace device_overlap {

constexpr int kDevicesPerIndexCell = 10;
constexpr double kNoDistance = 1e40;

// The insertion point of the block device of the id; false for any other
// entity, which is no neighbour of anything.
bool BlockDevicePosition(cad::ObjectId id, cad::Point3d& position)
{
    const CDeviceHolder holder(id, cad::OpenMode::forRead);
    if (!holder || holder.Kind() != CDeviceHolderAccess::Kind::blockDevice)
        return false;
    // The position is assigned only on success; after false it still holds what the caller had in
    // it.
    position = holder.GetPosition();
    return true;
}

double PlanDistance(const cad::Point3d& a, const cad::Point3d& b)
{
    // Elevation is left out, so two devices at the same x and y but different heights are at
    // distance 0.
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The block devices of the index closer than the distance to the centre in
// plan, in the index's order, with their positions.
void CollectNearby(double dDistance, const cad::Point3d& center, const CEntitySpatialIndex& index,
                   cad::ObjectIdArray& nearby, std::vector<cad::Point3d>& positions)
{
    nearby.clear();
    positions.clear();
    cad::ObjectIdArray candidates;
    // The square encloses the search circle, and its corners reach beyond it. With distance 10, a
    // device offset by (9, 9) lies in the square but is about 12.7 away, so the exact test below
    // drops it.
    index.GetEntitiesInRectangle(cad::Point2d(center.x - dDistance, center.y - dDistance),
                                 cad::Point2d(center.x + dDistance, center.y + dDistance), candidates);
    cad::Point3d position;
    for (const cad::ObjectId& id : candidates) {
        if (BlockDevicePosition(id, position) && PlanDistance(position, center) < dDistance) {
            // Both lists grow together: positions[i] belongs to nearby[i], which
            // FindOverlappingDevices relies on.
            nearby.push_back(id);
            positions.push_back(position);
        }
    }
    // The device at the centre finds itself at distance 0, so a single hit means it has no
    // neighbour.
    if (nearby.size() < 2) {
        nearby.clear();
        positions.clear();
    }
}

} // namespace device_overlap

void CDeviceUtil::FindOverlappingDevices(const cad::ObjectIdArray& ids, double dDistance,
                                         std::vector<COverlapBlock>& groups)
{
    groups.clear();
    CEntitySpatialIndex index;
    index.CreateByBlockCount(ids, device_overlap::kDevicesPerIndexCell);
    std::unordered_set<cad::ObjectId> grouped;
    cad::ObjectIdArray nearby;
    std::vector<cad::Point3d> positions;
    cad::Point3d center;
    for (const cad::ObjectId& id : ids) {
        // Grouped devices start no group of their own but can still turn up in a later one. With
        // distance 10 and devices A, B and C at x 0, 8 and 16, A gives the group A and B, B is
        // skipped, and C gives B and C.
        if (grouped.count(id) || !device_overlap::BlockDevicePosition(id, center))
            continue;
        device_overlap::CollectNearby(dDistance, center, index, nearby, positions);
        if (nearby.empty())
            continue;
        grouped.insert(nearby.begin(), nearby.end());
        double dClosest = device_overlap::kNoDistance;
        // The device's own id is left out, since its distance of 0 would always be the smallest.
        for (std::size_t i = 0; i < nearby.size(); ++i)
            if (nearby[i] != id)
                dClosest = std::min(dClosest, device_overlap::PlanDistance(center, positions[i]));
        groups.emplace_back(center, nearby, dClosest);
    }
    index.ReleaseSpatialBlock();
}

void CDeviceUtil::GetNearbyDevices(double dDistance, const cad::Entity* pDevice, const CEntitySpatialIndex& index,
                                   cad::ObjectIdArray& nearby)
{
    nearby.clear();
    const CDeviceHolderAccess* pAccess = CDeviceHolderAccess::Of(pDevice);
    // The entity is already open in the caller's hands, so its position is read through the access
    // object instead of opening it again by id.
    if (!pAccess || pAccess->GetKind(*pDevice) != CDeviceHolderAccess::Kind::blockDevice)
        return;
    std::vector<cad::Point3d> positions;
    device_overlap::CollectNearby(dDistance, pAccess->GetPosition(*pDevice), index, nearby, positions);
}
