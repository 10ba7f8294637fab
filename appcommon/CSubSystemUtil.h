#pragma once

#include "appcommon/CSubSystem.h"

#include <vector>

// The built-in sub-system table. Codes are what devices store; names are
// always looked up here.
class CSubSystemUtil
{
public:
    CSubSystemUtil() = default;
    virtual ~CSubSystemUtil();

    // The row of a code from 1 to 16; any other code gives code 0 named
    // "无效子系统".
    static CSubSystem GetSubSystem(int code);
    // The 16 rows in code order, replacing what the list held.
    static void GetAllSubSystems(std::vector<CSubSystem>& subSystems);
};
