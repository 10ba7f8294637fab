#pragma once

#include <string>

// One row of Tbl_PrtRltConn: a tray run joined to a fitting.
// Column names are the field names.
struct CBIMPrtRltConn {
    std::wstring BridgeId;
    std::wstring ConnId;
};
