#pragma once

#include <string>

// One row of Tbl_CommCable: one cable of a device link with its route (Location) and the
// tray runs it crosses (AcrossDlcList).
// Column names are the field names.
struct CBIMCommCable {
    std::wstring CableId;
    std::wstring CableName;
    std::wstring CableType;
    std::wstring Location;
    std::wstring BelongStation;
    std::wstring AcrossGggList;
    std::wstring AcrossDljList;
    std::wstring AcrossDlcList;
};
