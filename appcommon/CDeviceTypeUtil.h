#pragma once

#include "appcommon/CDeviceType.h"

#include <string>
#include <vector>

// The built-in device-type table: 92 types in 16 groups, one per
// sub-system. Inside a group the types keep the table's order, which is
// not always code order; every list built from the table shows them so.
class CDeviceTypeUtil
{
public:
    CDeviceTypeUtil() = default;
    virtual ~CDeviceTypeUtil();

    // Appends the group of a sub-system (codes 1 to 16; others append
    // nothing) without clearing the list first.
    static void AddSubSystemDeviceTypes(int subSystemCode, std::vector<CDeviceType>& types);
    // Every type, replacing what the list held, groups in the order
    // 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 6, 7, 8, 15, 16.
    static void GetAllDeviceTypes(std::vector<CDeviceType>& types);
    // "未知设备类型" for a code the table lacks.
    static std::wstring GetDeviceTypeName(int typeCode);
};
