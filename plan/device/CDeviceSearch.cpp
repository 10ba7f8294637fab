/*
 * Finds devices in model space by number, missing links, overlap, duplicate numbers or missing
 * tray and wire ends, and turns each finding into a result row. Three searches share
 * CollectDeviceRows and differ only in their test; the others gather across entities first. Rows
 * are appended, so the caller clears the list when it wants a fresh result. Locate later uses a
 * row's entity ids to zoom and select.
 */
#include "plan/device/CDeviceSearch.h"

#include "appcommon/CDeviceIndex.h"
#include "appcommon/CDeviceUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/COverlapBlock.h"
#include "common/drawing/CSelectionSetUtil.h"
#include "common/drawing/CViewUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CGePointUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"

#include <functional>
#include <map>

namespace {

constexpr int kEntitiesPerBlock = 10;
constexpr double kLocateZoom = 5.0;

cad::ObjectIdArray ModelSpaceIds()
{
    return CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase());
}

// One row per device entity whose first matching device passes the test.
void CollectDeviceRows(const std::function<bool(const CDevice&)>& matches, std::vector<ResultRow>& rows)
{
    for (const cad::ObjectId& id : ModelSpaceIds()) {
        OstrelRDDevice* pDevice = nullptr;
        // An id that does not open as a device entity is skipped, which also filters out the other
        // entity types.
        if (cad::openObject(pDevice, id, cad::OpenMode::forRead) != cad::Status::ok)
            continue;
        std::vector<CDevice> devices;
        pDevice->GetDevices(devices);
        for (const CDevice& device : devices)
            if (matches(device)) {
                // The row shows the identity of the matching device but the position of the entity
                // that holds it.
                rows.push_back({{device.identity.ToString()}, {id}, pDevice->GetPosition()});
                // One row per entity is enough: with three unnumbered devices inside, only the
                // first is listed.
                break;
            }
        pDevice->close();
    }
}

// Whether a tray or wire of the candidates ends inside the extents.
bool IsReached(const cad::Extents3d& extents, const cad::ObjectIdArray& candidates)
{
    for (const cad::ObjectId& id : candidates) {
        cad::Point3d start, end;
        // Each id is tried as a tray first and as a wire only when that fails. Whichever opened is
        // closed before the test, so the early return leaves nothing open.
        if (OstrelBridge* pTray = nullptr; cad::openObject(pTray, id, cad::OpenMode::forRead) == cad::Status::ok) {
            start = pTray->GetStartPoint();
            end = pTray->GetEndPoint();
            pTray->close();
        } else if (OstrelCablePath* pPath = nullptr;
                   cad::openObject(pPath, id, cad::OpenMode::forRead) == cad::Status::ok) {
            start = pPath->GetStartPoint();
            end = pPath->GetEndPoint();
            pPath->close();
        } else {
            continue;
        }
        // Only the two end points count, and only in plan, as z is dropped. A wire that crosses
        // the extents without ending in them does not reach the device.
        if (CExtentUtil::IsIn(extents, cad::Point2d(start.x, start.y)) ||
            CExtentUtil::IsIn(extents, cad::Point2d(end.x, end.y)))
            return true;
    }
    return false;
}

} // namespace

void CDeviceSearch::ByNumber(const std::wstring& number, std::vector<ResultRow>& rows)
{
    CollectDeviceRows([&](const CDevice& device) { return CStringUtil::CompareNoCase(device.GetNumber(), number) == 0; },
                      rows);
}

void CDeviceSearch::Unnumbered(std::vector<ResultRow>& rows)
{
    CollectDeviceRows([](const CDevice& device) { return !device.number.IsNumbered(); }, rows);
}

void CDeviceSearch::Unlinked(std::vector<ResultRow>& rows)
{
    CollectDeviceRows([](const CDevice& device) { return device.deviceLinks.empty(); }, rows);
}

void CDeviceSearch::Overlapping(double tolerance, std::vector<ResultRow>& rows)
{
    cad::ObjectIdArray deviceIds;
    for (const cad::ObjectId& id : ModelSpaceIds())
        if (CEntityUtil::IsKindOf(id, OstrelRDDevice::desc()))
            deviceIds.push_back(id);
    std::vector<COverlapBlock> groups;
    CDeviceUtil::FindOverlappingDevices(deviceIds, tolerance, groups);
    // The texts are the group's entity count and its least distance to 2 decimals; the row holds
    // all ids of the group, so Locate selects them together.
    for (const COverlapBlock& group : groups)
        rows.push_back({{CConvertUtil::ToString(static_cast<std::int32_t>(group.m_ids.size())),
                         CConvertUtil::ToString(group.m_dMinDistance, 2, false)},
                        group.m_ids,
                        group.m_ptPosition});
}

void CDeviceSearch::DuplicateNumbers(std::vector<ResultRow>& rows)
{
    // Rows are held back per number until all devices are read, since the first holder of a number
    // cannot yet be known as a duplicate. Keys compare by case here, so "a1" and "A1" are two
    // numbers, while ByNumber treats them as one.
    std::map<std::wstring, std::vector<ResultRow>> rowsOfNumber;
    const CDeviceIndex devices = CDeviceIndex::ReadWorkingDrawing();
    for (const CDevice& device : devices.GetDevices()) {
        const std::wstring number = device.GetNumber();
        // Devices without a number would otherwise all count as duplicates of each other.
        if (number.empty())
            continue;
        const cad::ObjectId holder = device.identity.GetObjectId();
        OstrelRDDevice* pDevice = nullptr;
        if (cad::openObject(pDevice, holder, cad::OpenMode::forRead) != cad::Status::ok)
            continue;
        // There is one row per device, not per entity: two devices with the same number in one
        // entity give two rows with the same id.
        rowsOfNumber[number].push_back({{number}, {holder}, pDevice->GetPosition()});
        pDevice->close();
    }
    for (const auto& [number, entries] : rowsOfNumber)
        if (entries.size() > 1)
            rows.insert(rows.end(), entries.begin(), entries.end());
}

void CDeviceSearch::Unreached(std::vector<ResultRow>& rows)
{
    const cad::ObjectIdArray all = ModelSpaceIds();
    cad::ObjectIdArray pathIds;
    for (const cad::ObjectId& id : all)
        if (CEntityUtil::IsKindOf(id, OstrelBridge::desc()) || CEntityUtil::IsKindOf(id, OstrelCablePath::desc()))
            pathIds.push_back(id);
    CEntitySpatialIndex index;
    // Without trays and wires no index is built; the candidate lists then stay empty and each
    // device with extents is reported.
    const bool indexed = !pathIds.empty() && index.CreateByBlockCount(pathIds, kEntitiesPerBlock);
    int running = 0;
    for (const cad::ObjectId& id : all) {
        if (!CEntityUtil::IsKindOf(id, OstrelDeviceCollection::desc()))
            continue;
        cad::Extents3d extents;
        // An entity whose extents cannot be read is passed over, not reported as unreached.
        if (!CExtentUtil::GetExtent(id, extents))
            continue;
        cad::ObjectIdArray candidates;
        // The query is 1 unit wider on each side and only narrows the candidates; IsReached then
        // tests the true extents. A box from 0 to 10 is queried from -1 to 11, but an end at 10.5
        // does not count.
        if (indexed)
            index.GetEntitiesInRectangle(cad::Point2d(extents.minPoint().x - 1.0, extents.minPoint().y - 1.0),
                                         cad::Point2d(extents.maxPoint().x + 1.0, extents.maxPoint().y + 1.0),
                                         candidates);
        if (IsReached(extents, candidates))
            continue;
        // The counter rises only for reported entities, so the shown numbers have no gaps.
        rows.push_back({{CConvertUtil::ToString(static_cast<std::int32_t>(++running)), CEntityUtil::GetHandleString(id)},
                        {id},
                        CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint())});
    }
    index.ReleaseSpatialBlock();
}

void CDeviceSearch::Locate(const ResultRow& row)
{
    cad::Extents3d extents;
    // The view follows the first entity only. When the row has no ids or the extents fail, the
    // view stays and the pickset is still set.
    if (!row.m_ids.empty() && CExtentUtil::GetExtent(row.m_ids.front(), extents))
        CViewUtil::Set(extents.minPoint(), extents.maxPoint(), kLocateZoom);
    CSelectionSetUtil::SetPickset(row.m_ids);
}
