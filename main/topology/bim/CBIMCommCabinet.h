#pragma once

#include <string>

// One row of Tbl_CommCabinet: one cabinet, in a room or in the default room.
// Column names are the field names.
struct CBIMCommCabinet {
    std::wstring CabinetId;
    std::wstring CabinetName;
    std::wstring EqClsCode;
    std::wstring InstPosition;
    std::wstring Manufacturer;
    std::wstring RoomId;
};
