/*
 * Builds a property from its name, type and value, leaving both ids 0.
 */
#include "appcommon/projectdb/CDeviceProperty.h"

CDeviceProperty::CDeviceProperty(const std::wstring& name, int dataType, const std::wstring& propertyValue)
    : Name(name), DataType(dataType), PropertyValue(propertyValue)
{
}
