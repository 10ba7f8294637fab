#pragma once

#include <string>

// One row of Tbl_IndoorPrtBridge: one cable-tray run.
// Column names are the field names.
struct CBIMIndoorPrtBridge {
    std::wstring BridgeId;
    std::wstring BridgeName;
    double BriHeight = 0.0;
    double BriWidth = 0.0;
    std::wstring ClsCode;
    std::wstring InstMethod;
    std::wstring InstPosition;
};
