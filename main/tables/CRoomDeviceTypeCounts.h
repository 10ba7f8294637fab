#pragma once

#include "host/base/ObjectId.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// How many devices of each type stand in each room: the types (block
// definitions) in the order they were first met, the rooms in ordinal
// order of their names, the devices outside every room under "房间外".
class CRoomDeviceTypeCounts {
public:
    CRoomDeviceTypeCounts() = default;
    virtual ~CRoomDeviceTypeCounts();

    static constexpr const wchar_t* kOutsideRooms = L"房间外";

    // One device of the block in the room; an empty room name is outside.
    void Add(const std::wstring& strRoom, const cad::ObjectId& blkDefId, const std::wstring& strBlockName);

    const std::vector<cad::ObjectId>& Types() const { return m_types; }
    // Rooms in table order: the named ones, then "房间外" when a device
    // stands outside.
    std::vector<std::wstring> Rooms() const;
    // 0 when the room has no device of the block.
    int Count(const std::wstring& strRoom, const std::wstring& strBlockName) const;

private:
    std::vector<cad::ObjectId> m_types;
    std::set<cad::ObjectId> m_seenTypes;
    std::map<std::wstring, std::map<std::wstring, int>> m_counts;
};
