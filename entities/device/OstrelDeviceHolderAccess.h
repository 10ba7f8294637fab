#pragma once

#include "appcommon/CDeviceHolderAccess.h"

// The application library's way to the devices of this module's holders
// (block devices, rooms, cabinets). Registering the holders' class installs
// it: the protocol class by name and this access as the holders' protocol
// extension. Deleting the holders' class at unload takes the extension
// with it.
class OstrelDeviceHolderAccess : public CDeviceHolderAccess {
public:
    static void Install();

    Kind GetKind(const cad::Entity& holder) const override;
    void GetDevices(const cad::Entity& holder, std::vector<CDevice>& devices) const override;
    const CDevice* FindDevice(const cad::Entity& holder, int nRoomDeviceSequence) const override;
    void SetDevices(cad::Entity& holder, const std::vector<CDevice>& devices) const override;
    bool SetDevice(cad::Entity& holder, const CDevice& device) const override;
    cad::Point3d GetPosition(const cad::Entity& holder) const override;
};
