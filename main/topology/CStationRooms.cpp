#include "main/topology/CStationRooms.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"

#include <map>

namespace {

constexpr int kStationRoomsPerIndexCell = 10;
// Half the side of the square the room index is asked about around a point.
constexpr double kStationRoomQueryHalfSide = 1.0;

bool IsStationRoomEntityOfClass(const cad::ObjectId& id, cad::RxClass* pClass)
{
    const cad::RxClass* pOwn = id.objectClass();
    return pOwn && pOwn->isDerivedFrom(pClass);
}

// The point whose room is asked for; false for an entity that stands in no
// room by itself.
bool StationRoomTestPoint(const cad::ObjectId& id, cad::Point3d& pt)
{
    if (IsStationRoomEntityOfClass(id, OstrelRDDevice::desc())) {
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (!device)
            return false;
        pt = device->GetPosition();
        return true;
    }
    if (IsStationRoomEntityOfClass(id, OstrelRdJiGui::desc())) {
        cad::ObjectGuard<OstrelRdJiGui> cabinet(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        if (!cabinet || cabinet->getGeomExtents(extents) != cad::Status::ok)
            return false;
        pt = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
        return true;
    }
    return false;
}

} // namespace

CStationRooms::CStationRooms() : m_pIndex(std::make_unique<CEntitySpatialIndex>()) {}

CStationRooms::~CStationRooms() = default;

void CStationRooms::Collect()
{
    m_ids.clear();
    m_pIndex = std::make_unique<CEntitySpatialIndex>();
    Collect(m_ids, *m_pIndex);
}

std::wstring CStationRooms::GetRoomName(const cad::ObjectId& entityId) const
{
    return FindRoomName(m_ids, *m_pIndex, entityId);
}

bool CStationRooms::Collect(cad::ObjectIdArray& rooms, CEntitySpatialIndex& index)
{
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        if (!IsStationRoomEntityOfClass(id, OstrelRDRoom::desc()))
            continue;
        // Read first: a room on a locked layer still holds its devices, and
        // only a room to erase is opened for write.
        bool bNamed = false;
        {
            cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forRead);
            if (!room)
                continue;
            bNamed = !room->GetName().empty();
        }
        if (bNamed) {
            rooms.push_back(id);
            continue;
        }
        cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forWrite);
        if (room) {
            cad::print(L"\n删除无几何信息的错误房间");
            room->erase();
        }
    }
    // Without rooms the index would fall back to indexing model space.
    if (!rooms.empty())
        index.CreateByBlockCount(rooms, kStationRoomsPerIndexCell);
    return true;
}

std::wstring CStationRooms::FindRoomName(const cad::ObjectIdArray& rooms, const CEntitySpatialIndex& index,
                                          const cad::ObjectId& entityId)
{
    cad::Point3d pt;
    if (rooms.empty() || !StationRoomTestPoint(entityId, pt))
        return {};
    // Only the rooms whose box is near the point can hold it; of those the
    // earliest in the array wins, as a walk of the whole array would find.
    cad::ObjectIdArray nearby;
    index.GetEntitiesInRectangle({pt.x - kStationRoomQueryHalfSide, pt.y - kStationRoomQueryHalfSide},
                                 {pt.x + kStationRoomQueryHalfSide, pt.y + kStationRoomQueryHalfSide}, nearby);
    if (nearby.empty())
        return {};
    std::map<cad::ObjectId, std::wstring> holders;
    for (const cad::ObjectId& id : nearby) {
        cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forRead);
        if (room && room->IsPointIn(pt))
            holders.emplace(id, room->GetName());
    }
    if (holders.size() < 2)
        return holders.empty() ? std::wstring() : holders.begin()->second;
    // Nested rooms: the array's order decides, not the index's.
    for (const cad::ObjectId& id : rooms)
        if (const auto it = holders.find(id); it != holders.end())
            return it->second;
    return {};
}
