#pragma once

#include "appcommon/CDeviceHolderAccess.h"
#include "host/base/ObjectId.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/database/OpenMode.h"

#include <vector>

class CDeviceIdentity;

// A device holder opened by id for the length of a scope: false when the
// entity does not open in that mode or holds no devices. Block devices,
// rooms and cabinets are holders once the entity module is loaded.
class CDeviceHolder {
public:
    CDeviceHolder(cad::ObjectId id, cad::OpenMode mode);
    // The holder of the identity's handle in the working drawing.
    CDeviceHolder(const CDeviceIdentity& identity, cad::OpenMode mode);

    explicit operator bool() const { return m_pAccess != nullptr; }
    cad::Entity* Entity() const { return m_entity.object(); }

    CDeviceHolderAccess::Kind Kind() const { return m_pAccess->GetKind(*m_entity.object()); }
    void GetDevices(std::vector<CDevice>& devices) const { m_pAccess->GetDevices(*m_entity.object(), devices); }
    // Null too when the entity is no holder.
    const CDevice* FindDevice(int nRoomDeviceSequence) const
    {
        return m_pAccess ? m_pAccess->FindDevice(*m_entity.object(), nRoomDeviceSequence) : nullptr;
    }
    void SetDevices(const std::vector<CDevice>& devices) const { m_pAccess->SetDevices(*m_entity.object(), devices); }
    bool SetDevice(const CDevice& device) const { return m_pAccess->SetDevice(*m_entity.object(), device); }
    cad::Point3d GetPosition() const { return m_pAccess->GetPosition(*m_entity.object()); }

private:
    cad::ObjectGuard<cad::Entity> m_entity;
    const CDeviceHolderAccess* m_pAccess = nullptr;
};
