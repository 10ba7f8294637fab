#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <memory>
#include <vector>

namespace cad {
class BlockReference;
class Entity;
class RxClass;
} // namespace cad
class OstrelRDDevice;

// A device as the pipe commands see it: a device entity, or a plain block
// reference when [AppConfig] UseBlockDevice says devices are blocks. Pipes
// end on a device's symbol, which for a device entity is a block reference
// built in memory at its position, scale and rotation.
class CWiringDevice {
public:
    // The class of the device kind in force.
    static cad::RxClass* DeviceClass();
    // Insertion point of a reference, position of a device entity; false
    // for any other entity.
    static bool GetPosition(const cad::Entity* pDevice, cad::Point3d& position);
    // The device entity's symbol, outside any database; the caller owns it.
    static std::unique_ptr<cad::BlockReference> NewSymbolReference(const OstrelRDDevice* pDevice);
    // Where the line from the target toward the symbol's link point first
    // meets the symbol; the device's position when it never does.
    static cad::Point3d GetJoinPoint(const cad::Entity* pDevice, const cad::Point3d& target);
    // Calls the function with the device's symbol (a reference itself, or
    // one built for a device entity); nothing for other entities.
    template <class Function> static void WithSymbol(const cad::Entity* pDevice, Function&& function);

private:
    static const cad::BlockReference* AsReference(const cad::Entity* pDevice,
                                                  std::unique_ptr<cad::BlockReference>& built);
};

template <class Function> void CWiringDevice::WithSymbol(const cad::Entity* pDevice, Function&& function)
{
    std::unique_ptr<cad::BlockReference> built;
    if (const cad::BlockReference* pReference = AsReference(pDevice, built))
        function(pReference);
}
