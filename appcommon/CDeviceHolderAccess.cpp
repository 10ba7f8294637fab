#include "appcommon/CDeviceHolderAccess.h"

#include "host/database/Entity.h"

// Found by name: the entity module registers the class, so it is null while
// that module is away.
CAD_RX_DEFINE_MEMBERS(CDeviceHolderAccess)

const CDeviceHolderAccess* CDeviceHolderAccess::Of(const cad::Entity* pEnt)
{
    const cad::RxClass* protocol = desc();
    if (!pEnt || !protocol)
        return nullptr;
    return static_cast<const CDeviceHolderAccess*>(pEnt->queryX(protocol));
}
