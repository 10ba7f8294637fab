#pragma once

#include <string>

// One named property of a device, a row of table DeviceProperty. The value
// is kept as text whatever its data type (1 integer, 2 real, 3 string).
class CDeviceProperty {
public:
    CDeviceProperty() = default;
    CDeviceProperty(const std::wstring& name, int dataType, const std::wstring& propertyValue);

    int DevicePropertyID = 0;
    int DeviceID = 0;
    std::wstring Name;
    int DataType = 0;
    std::wstring PropertyValue;
};
