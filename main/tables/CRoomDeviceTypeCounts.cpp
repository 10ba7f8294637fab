/*
 * Counts devices by room and block name and remembers the block types in the order they were met.
 * Add fills the counts; Rooms and Count read the same map, so names from Rooms can be passed
 * straight to Count.
 */
#include "main/tables/CRoomDeviceTypeCounts.h"

#include "common/base/CStringUtil.h"

CRoomDeviceTypeCounts::~CRoomDeviceTypeCounts() = default;

void CRoomDeviceTypeCounts::Add(const std::wstring& strRoom, const cad::ObjectId& blkDefId,
                                const std::wstring& strBlockName)
{
    // The insert succeeds only for a new type, so the list holds each type once.
    if (m_seenTypes.insert(blkDefId).second)
        m_types.push_back(blkDefId);
    ++m_counts[strRoom.empty() ? kOutsideRooms : strRoom][strBlockName];
}

std::vector<std::wstring> CRoomDeviceTypeCounts::Rooms() const
{
    std::vector<std::wstring> rooms;
    bool bOutside = false;
    for (const auto& [strRoom, counts] : m_counts) {
        if (CStringUtil::CompareNoCase(strRoom, kOutsideRooms) == 0)
            bOutside = true;
        else
            rooms.push_back(strRoom);
    }
    if (bOutside)
        rooms.push_back(kOutsideRooms);
    return rooms;
}

int CRoomDeviceTypeCounts::Count(const std::wstring& strRoom, const std::wstring& strBlockName) const
{
    const auto room = m_counts.find(strRoom);
    if (room == m_counts.end())
        return 0;
    const auto type = room->second.find(strBlockName);
    return type == room->second.end() ? 0 : type->second;
}
