/*
 * Builds legend rows by scanning the working drawing once for device entities and keeping the
 * first one met in the region for each block definition. The finished list is then put in name
 * order.
 */
#include "main/tables/CDeviceLegendTableUtil.h"

#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CQuantityRegion.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"

#include <algorithm>
#include <set>

CDeviceLegendTableUtil::~CDeviceLegendTableUtil() = default;

void CDeviceLegendTableUtil::GetLegendItems(const cad::Polyline* pRegion, std::vector<CDeviceLegendItem>& items)
{
    items.clear();
    const CQuantityRegion region(pRegion);
    std::set<cad::ObjectId> seenBlocks;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        // The class is tested on the id, so entities of other classes, the region polyline among
        // them, are not opened here.
        const cad::RxClass* pClass = id.objectClass();
        if (!pClass || !pClass->isDerivedFrom(OstrelRDDevice::desc()))
            continue;
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (!device)
            continue;
        std::vector<CDevice> devices;
        device->GetDevices(devices);
        // An entity without devices has no name to show; it is skipped before it can claim its
        // block.
        if (devices.empty())
            continue;
        const cad::ObjectId blkDefId = device->GetBlkDefId();
        // The region test must come first: a device outside would otherwise mark its block as seen
        // and hide a later one inside.
        if (region.ContainsPoint(device->GetPosition()) && seenBlocks.insert(blkDefId).second)
            items.emplace_back(devices.front().Name, blkDefId, devices.front().Remark);
    }
    // Stable, so different blocks with equal names keep drawing order.
    std::stable_sort(items.begin(), items.end(), [](const CDeviceLegendItem& a, const CDeviceLegendItem& b) {
        return CStringUtil::CompareNoCase(a.m_strName, b.m_strName) < 0;
    });
}
