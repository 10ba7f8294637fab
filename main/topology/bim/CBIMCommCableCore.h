#pragma once

#include <string>

// One row of Tbl_CommCableCore: the core of one cable.
// Column names are the field names.
struct CBIMCommCableCore {
    std::wstring CoreId;
    std::wstring CoreName;
    std::wstring CableId;
    std::wstring CoreType;
};
