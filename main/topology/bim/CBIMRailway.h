#pragma once

#include <string>

// One row of Tbl_Railway: one railway line.
// Column names are the field names.
struct CBIMRailway {
    std::wstring RaName;
    std::wstring RaId;
};
