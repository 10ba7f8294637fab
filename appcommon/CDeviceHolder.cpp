/*
 * Opens an entity and asks its class for the device access, which stays null when nothing was
 * opened.
 */
#include "appcommon/CDeviceHolder.h"

#include "appcommon/projectdb/CDeviceIdentity.h"

CDeviceHolder::CDeviceHolder(cad::ObjectId id, cad::OpenMode mode) : m_entity(id, mode)
{
    m_pAccess = CDeviceHolderAccess::Of(m_entity.object());
}

CDeviceHolder::CDeviceHolder(const CDeviceIdentity& identity, cad::OpenMode mode)
    : CDeviceHolder(identity.GetObjectId(), mode)
{
}
