#pragma once

#include <string>

// One row of Tbl_IndoorPrtPipe: one protection pipe.
// Column names are the field names.
struct CBIMIndoorPrtPipe {
    std::wstring PipeId;
    std::wstring ClsCode;
    std::wstring InstMethod;
    std::wstring InstPosition;
    double PipeDiameter = 0.0;
    std::wstring PipeName;
};
