#pragma once

#include <string>

// One row of Tbl_InfoRoomEq: one piece of equipment held by a cabinet.
// Column names are the field names.
struct CBIMInfoRoomEq {
    std::wstring EqId;
    std::wstring CabinetId;
    std::wstring EqClsCode;
    std::wstring EqName;
    std::wstring InstMethod;
    std::wstring Manufacturer;
    std::wstring InstPosition;
};
