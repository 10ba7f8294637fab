#pragma once

#include "appcommon/CBasModuleType.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"

#include <vector>

// What BasMkxConfig stores for one BAS module box or PLC: the links of the
// monitored devices to the box, the box's loops (one per communication
// module the links name) and its module counts (XData "BAS_MKXPZ_App").
class CBasBoxConfig {
public:
    // The box entity and the identity of its device record.
    CBasBoxConfig(const cad::ObjectId& boxId, const CDeviceIdentity& box);

    // Whether the device is a module box or a PLC.
    static bool IsBox(const CDevice& device);

    // The five module kinds, each with the box's stored count of its exact
    // name (0 when none is stored).
    std::vector<CBasModuleType> ModuleTypes() const;

    // Replaces the old links by the new ones and the box's loops by one per
    // distinct module name (exact names, in order of first use).
    void StoreLinks(const std::vector<CDeviceLink>& oldLinks, const std::vector<CDeviceLink>& newLinks) const;
    // Stores the count of every kind under its name (a later kind of the
    // same name wins).
    void StoreModuleCounts(const std::vector<CBasModuleType>& types) const;

private:
    cad::ObjectId m_boxId;
    CDeviceIdentity m_box;
};
