/*
 * Builds the result rows for both directions between plan devices and drawn objects. From
 * identities to plan devices it resolves each one directly; from a device to its drawn objects it
 * has to scan the entities and compare the identities recorded on them. Each row carries display
 * texts, and ids with a location when there is an entity to go to.
 */
#include "main/railsys/CPosDevRows.h"

#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"

#include <algorithm>
#include <iterator>

std::vector<ResultRow> CPosDevRows::GetPlanDeviceRows(
    const std::vector<CDeviceIdentity>& identities)
{
    std::vector<ResultRow> rows;
    for (const CDeviceIdentity& identity : identities) {
        const CDevice device = identity.GetDevice();
        ResultRow row;
        row.m_cellTexts = {identity.ToString(), device.Name, device.GetNumber()};
        const cad::ObjectId id = identity.GetObjectId();
        // An identity whose plan entity is gone keeps its row, with no place to go.
        if (!id.isNull()) {
            row.m_ids.push_back(id);
            row.m_ptLocation = OstrelRDDevice::GetPosition(id);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ResultRow> CPosDevRows::GetDrawnObjectRows(const CDeviceIdentity& identity,
                                                                             cad::Database* pDb)
{
    // One pass over model space, each entity opened once; the rows of block
    // references, device rectangles and polylines are kept apart and joined
    // in that order.
    const cad::RxClass* const kinds[] = {cad::BlockReference::desc(), OstrelDeviceRect::desc(),
                                         cad::Polyline::desc()};
    // One list per class, at the same index as in kinds, so the order of kinds decides the order
    // of the result.
    std::vector<ResultRow> rowsOfKind[std::size(kinds)];
    std::vector<CDeviceIdentity> recorded;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        cad::ObjectGuard<cad::Entity> candidate(id, cad::OpenMode::forRead);
        // Entities that cannot be opened are passed over.
        if (!candidate)
            continue;
        // The first matching class wins, so an object lands in one list only.
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [&](const cad::RxClass* pClass) { return candidate->isKindOf(pClass); });
        if (kind == std::end(kinds) || !CSystemDrawingUtil::GetSourceIdentityXData(candidate.object(), recorded))
            continue;
        // An object that records the device more than once gets a row for each time: A, B, A
        // searched for A gives two equal rows.
        const auto count = std::count(recorded.begin(), recorded.end(), identity);
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            ResultRow row;
            row.m_cellTexts = {CEntityUtil::GetHandleString(id)};
            row.m_ids.push_back(id);
            // The location is the object's centre, not its insertion point.
            row.m_ptLocation = CEntityUtil::GetCenterPoint(candidate.object());
            rowsOfKind[kind - std::begin(kinds)].push_back(std::move(row));
        }
    }
    std::vector<ResultRow> rows;
    for (std::vector<ResultRow>& ofKind : rowsOfKind)
        rows.insert(rows.end(), std::make_move_iterator(ofKind.begin()), std::make_move_iterator(ofKind.end()));
    return rows;
}
