#pragma once

#include <string>

// One row of Tbl_InfoFrontEndEq: one field device.
// Column names are the field names.
struct CBIMInfoFrontEndEq {
    std::wstring EqClsCode;
    std::wstring EqId;
    std::wstring EqName;
    std::wstring EqType;
    std::wstring InstMethod;
    std::wstring InstPosition;
};
