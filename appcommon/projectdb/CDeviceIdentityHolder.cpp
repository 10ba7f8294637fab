// The identity's device read from the entity that holds it. Kept apart from
// the identity's other operations: only modules that hold the device
// entities, or link the module that does, take this file in.
#include "appcommon/projectdb/CDeviceIdentity.h"

#include "appcommon/projectdb/CDevice.h"
#include "entities/device/OstrelDeviceCollection.h"

bool CDeviceIdentity::Exists() const
{
    CDevice device;
    return OstrelDeviceCollection::GetDeviceByIdentity(*this, device);
}

CDevice CDeviceIdentity::GetDevice() const
{
    CDevice device;
    OstrelDeviceCollection::GetDeviceByIdentity(*this, device);
    return device;
}
