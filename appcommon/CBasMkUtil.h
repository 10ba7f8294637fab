#pragma once

#include "appcommon/CBasModuleType.h"

#include <vector>

// The BAS module types of the wiring plans, in the order the plans' columns
// rely on: IB16 (DI), OB16 (DO), IE8 (AI), OE4 (AO) and the communication
// module named by the project database.
class CBasMkUtil {
public:
    CBasMkUtil() = default;
    virtual ~CBasMkUtil();

    // Replaces the list with the five types, module counts 0; the
    // communication module has 1 channel and the name of the configuration
    // key "BAS通信模块名称" (empty without it). Always true.
    static bool GetModuleTypes(std::vector<CBasModuleType>& types);
};
