/*
 * Registers the module's entity classes with the host and removes them again, each driven by a
 * fixed table. RegisterAll walks its rows from top to bottom and calls the registration function a
 * row carries; DeleteAll looks classes up by name alone. Both tables hold the same names in
 * different orders, so a new class needs an entry in each.
 */
#include "entities/tray/EntityClassTable.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelTee.h"
#include "entities/tray/OstrelVerticalLink.h"

#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"

#include "host/base/RxClass.h"

namespace {

// A row names its class; it binds the class's registration once the class
// exists in the module (a row without one registers nothing).
struct ClassRow {
    const wchar_t* szName;
    void (*rxInit)();
};

// The cast picks the rxInit overload without arguments. T must be complete here, so a bound class
// needs its header included above.
template <class T> constexpr ClassRow Bound(const wchar_t* szName)
{
    return {szName, static_cast<void (*)()>(&T::rxInit)};
}

// The null pointer makes RegisterAll pass over the row, while the name keeps its place in the
// order.
constexpr ClassRow Unbound(const wchar_t* szName) { return {szName, nullptr}; }

// Registration passes the parent by name, so a derived class belongs below its parent's row.
// Binding a row later means replacing Unbound in place, not moving it.
const ClassRow kRegistrationOrder[] = {
    Unbound(L"OstrelLeadSymbol"),
    Bound<OstrelBridge>(L"OstrelBridge"),
    Bound<OstrelLink>(L"OstrelLink"),
    Unbound(L"OstrelCable"),
    Bound<OstrelChannel>(L"OstrelChannel"),
    Bound<OstrelVerticalLink>(L"OstrelVerticalLink"),
    Bound<OstrelSRBridge>(L"OstrelSRBridge"),
    Bound<OstrelComponent>(L"OstrelComponent"),
    Unbound(L"OstrelBasePoint"),
    Bound<OstrelElbow>(L"OstrelElbow"),
    Bound<OstrelTee>(L"OstrelTee"),
    Bound<OstrelCross>(L"OstrelCross"),
    Unbound(L"OstrelRectangle"),
    Unbound(L"OstrelFloorExtent"),
    Unbound(L"OstrelCablePath"),
    Unbound(L"OstrelSmartCable"),
    Unbound(L"OstrelNodeLinkTree"),
    Unbound(L"OstrelLocationExtent"),
    Bound<OstrelDeviceCollection>(L"OstrelDeviceCollection"),
    Bound<OstrelRDRoom>(L"OstrelRDRoom"),
    Bound<OstrelRDDevice>(L"OstrelRDDevice"),
    Bound<OstrelRdJiGui>(L"OstrelRdJiGui"),
    Unbound(L"OstrelRdAxisGrid"),
    Unbound(L"OstrelWcDimension"),
    Bound<OstrelDeviceRect>(L"OstrelDeviceRect"),
};

// Plain names suffice, because deletion needs no class type; names whose registration row is
// unbound are listed too.
const wchar_t* const kUnloadOrder[] = {
    L"OstrelBridge",         L"OstrelCable",       L"OstrelChannel",      L"OstrelVerticalLink",
    L"OstrelSRBridge",       L"OstrelBasePoint",   L"OstrelElbow",        L"OstrelTee",
    L"OstrelCross",          L"OstrelLink",        L"OstrelComponent",    L"OstrelRectangle",
    L"OstrelFloorExtent",    L"OstrelCablePath",   L"OstrelSmartCable",   L"OstrelNodeLinkTree",
    L"OstrelLocationExtent", L"OstrelRDRoom",      L"OstrelRDDevice",     L"OstrelRdJiGui",
    L"OstrelDeviceCollection", L"OstrelLeadSymbol", L"OstrelRdAxisGrid",  L"OstrelWcDimension",
    L"OstrelDeviceRect",
};

} // namespace

void EntityClassTable::RegisterAll()
{
    for (const ClassRow& row : kRegistrationOrder)
        if (row.rxInit)
            row.rxInit();
}

void EntityClassTable::DeleteAll()
{
    // Each lookup happens just before its deletion, so no class pointer is held across the loop.
    for (const wchar_t* szName : kUnloadOrder)
        cad::deleteRxClass(cad::RxClass::find(szName));
}
