#pragma once

#include <string>

// One cable type of table Cable. Its formula may hold "[数量]" (the run
// length) and "[根数]" (the number of cables).
class CCable {
public:
    int CableID = 0;
    std::wstring Name;
    // Engineering name in quantity and material lists.
    std::wstring MaterialName;
    std::wstring Spec;
    std::wstring Unit;
    std::wstring Formula;
    std::wstring Remark;
    bool Enabled = true;
};
