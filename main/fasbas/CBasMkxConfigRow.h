#pragma once

#include "main/fasbas/CBasDeviceUtil.h"

#include <string>

// One row of a controller's configuration table: a device or a loop hung
// below the controller and the interfaces it takes.
class CBasMkxConfigRow {
public:
    std::wstring strNumber;
    std::wstring strName;
    CBasDeviceUtil::InterfaceCounts interfaces{};
    std::wstring strControllerNumber;
    std::wstring strRemark;
};
