/*
 * Lets code that holds a plain cad::Entity read and change the devices stored in it. Install
 * attaches one shared object to the OstrelDeviceCollection class; the device calls then cast the
 * entity to that class and pass the work on. GetKind and GetPosition look at the entity's run-time
 * class instead, because their answers differ between the kinds of holder.
 */
#include "entities/device/OstrelDeviceHolderAccess.h"

#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"

namespace {

// The access is reached only through the holders' class, whose entities
// are the only ones handed to it.
const OstrelDeviceCollection& AsHolder(const cad::Entity& holder)
{
    // The cast makes no run-time check, so passing an entity of another class is undefined
    // behaviour.
    return static_cast<const OstrelDeviceCollection&>(holder);
}

OstrelDeviceCollection& AsHolder(cad::Entity& holder) { return static_cast<OstrelDeviceCollection&>(holder); }

} // namespace

void OstrelDeviceHolderAccess::Install()
{
    // Static because addX is given its address, which must stay valid after Install returns.
    static OstrelDeviceHolderAccess access;
    // The protocol class has to be registered first, as its desc() is used in the next step.
    cad::rxInitClass<CDeviceHolderAccess>(kClassName, L"RxObject", 0, 0, 0, L"", L"");
    OstrelDeviceCollection::desc()->addX(CDeviceHolderAccess::desc(), &access);
}

CDeviceHolderAccess::Kind OstrelDeviceHolderAccess::GetKind(const cad::Entity& holder) const
{
    if (holder.isKindOf(OstrelRDDevice::desc()))
        return Kind::blockDevice;
    if (holder.isKindOf(OstrelRDRoom::desc()))
        return Kind::room;
    if (holder.isKindOf(OstrelRdJiGui::desc()))
        return Kind::cabinet;
    // Reached by a holder that is none of the three classes tested above.
    return Kind::other;
}

void OstrelDeviceHolderAccess::GetDevices(const cad::Entity& holder, std::vector<CDevice>& devices) const
{
    AsHolder(holder).GetDevices(devices);
}

const CDevice* OstrelDeviceHolderAccess::FindDevice(const cad::Entity& holder, int nRoomDeviceSequence) const
{
    return AsHolder(holder).FindDevice(nRoomDeviceSequence);
}

void OstrelDeviceHolderAccess::SetDevices(cad::Entity& holder, const std::vector<CDevice>& devices) const
{
    AsHolder(holder).SetDevices(devices);
}

bool OstrelDeviceHolderAccess::SetDevice(cad::Entity& holder, const CDevice& device) const
{
    // Picks the overload for a single device and hands its result back unchanged.
    return AsHolder(holder).SetDevices(device);
}

cad::Point3d OstrelDeviceHolderAccess::GetPosition(const cad::Entity& holder) const
{
    const OstrelRDDevice* pDevice = OstrelRDDevice::cast(&holder);
    // A room or cabinet fails the cast and yields a default-constructed point, which callers
    // cannot tell from a real position there.
    return pDevice ? pDevice->GetPosition() : cad::Point3d();
}
