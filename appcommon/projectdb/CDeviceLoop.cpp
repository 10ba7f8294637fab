/*
 * Gives loops an equality and an ordering that agree with each other, as both compare the device
 * identity and ignore the case of type and name.
 */
#include "appcommon/projectdb/CDeviceLoop.h"

#include "host/platform/TextCase.h"

bool CDeviceLoop::operator==(const CDeviceLoop& other) const
{
    return deviceIdentity == other.deviceIdentity && cad::equalsNoCase(name, other.name) &&
           cad::equalsNoCase(type, other.type);
}

bool CDeviceLoop::operator<(const CDeviceLoop& other) const
{
    if (deviceIdentity != other.deviceIdentity)
        return deviceIdentity < other.deviceIdentity;
    // Type decides before name: type "a" with name "Z" sorts ahead of type "B" with name "A".
    const std::wstring folded = cad::foldCase(type), otherFolded = cad::foldCase(other.type);
    if (folded != otherFolded)
        return folded < otherFolded;
    return cad::foldCase(name) < cad::foldCase(other.name);
}
