#pragma once

#include <string>

// One row of Tbl_CommComponent: the component of one piece of equipment (CompId = EqId).
// Column names are the field names.
struct CBIMCommComponent {
    std::wstring CompId;
    std::wstring CompClsCode;
    std::wstring CompName;
    std::wstring EqId;
};
