#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "host/base/RxClass.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Entity;
} // namespace cad

// How the library reaches the devices that the entity module's holders
// (block devices, rooms, cabinets) keep, without the entity classes: the
// entity module registers this protocol class and attaches its access to the
// holders' class (RxClass::addX) when it registers them; every module's copy
// of the library finds it through the class of the entity in hand. While the
// entity module is not loaded there is no access, and its entities, proxies
// then, hold no devices as far as the library can tell.
class CDeviceHolderAccess : public cad::RxObject {
    CAD_RX_DECLARE_MEMBERS(CDeviceHolderAccess)
public:
    static constexpr const wchar_t* kClassName = L"CDeviceHolderAccess";

    enum class Kind { blockDevice, room, cabinet, other };

    // The access of the entity's class; null for an entity that holds no
    // devices and for a null entity.
    static const CDeviceHolderAccess* Of(const cad::Entity* pEnt);

    virtual Kind GetKind(const cad::Entity& holder) const = 0;
    // Copies of the held devices naming the holder's handle (the holder's own read).
    virtual void GetDevices(const cad::Entity& holder, std::vector<CDevice>& devices) const = 0;
    // The first held device of the sequence as stored, valid while the
    // holder stays open and unchanged; null when there is none.
    virtual const CDevice* FindDevice(const cad::Entity& holder, int nRoomDeviceSequence) const = 0;
    // The holder open for write: the whole list, or every held device of the
    // device's sequence (an empty holder takes it; false when not stored).
    virtual void SetDevices(cad::Entity& holder, const std::vector<CDevice>& devices) const = 0;
    virtual bool SetDevice(cad::Entity& holder, const CDevice& device) const = 0;
    // The insertion point of a block device.
    virtual cad::Point3d GetPosition(const cad::Entity& holder) const = 0;
};
