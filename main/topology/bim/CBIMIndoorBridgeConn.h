#pragma once

#include <string>

// One row of Tbl_IndoorBridgeConn: one tray fitting (elbow, tee or cross).
// Column names are the field names.
struct CBIMIndoorBridgeConn {
    std::wstring ConnId;
    std::wstring ClsCode;
    std::wstring ConnName;
    std::wstring InstMethod;
    std::wstring InstPosition;
};
