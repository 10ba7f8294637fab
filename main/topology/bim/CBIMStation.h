#pragma once

#include <string>

// One row of Tbl_Station: one station of a railway line.
// Column names are the field names.
struct CBIMStation {
    std::wstring RaId;
    std::wstring StaId;
    std::wstring StaName;
};
