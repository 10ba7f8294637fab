#pragma once

#include <string>

// One row of Tbl_CommTerminal: the terminal of one component (TerId = CompId).
// Column names are the field names.
struct CBIMCommTerminal {
    std::wstring TerId;
    std::wstring CompId;
    std::wstring FullName;
    std::wstring TerName;
};
