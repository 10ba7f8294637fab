#include "appcommon/CWiringSpatialIndex.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelLink.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/base/RxClass.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<CWiringSpatialIndex::Kind> WiringKindOf(const cad::ObjectId& id)
{
    const cad::RxClass* pClass = id.objectClass();
    if (!pClass)
        return std::nullopt;
    if (pClass->isDerivedFrom(OstrelBridge::desc()))
        return CWiringSpatialIndex::Kind::tray;
    if (pClass->isDerivedFrom(OstrelLink::desc()))
        return CWiringSpatialIndex::Kind::fitting;
    if (pClass->isDerivedFrom(OstrelCablePath::desc()))
        return CWiringSpatialIndex::Kind::pipe;
    if (pClass->isDerivedFrom(OstrelDeviceCollection::desc()))
        return CWiringSpatialIndex::Kind::device;
    return std::nullopt;
}

} // namespace

CWiringSpatialIndex::CWiringSpatialIndex(cad::Database* pDb)
{
    cad::ObjectIdArray wiring;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb))
        if (const auto kind = WiringKindOf(id)) {
            m_entries.emplace(id, Entry{*kind, wiring.size()});
            wiring.push_back(id);
        }
    m_index.SetTol(1e-7);
    m_bIndexed = !wiring.empty() && m_index.CreateByBlockCount(wiring, 10);
}

CWiringSpatialIndex::~CWiringSpatialIndex() = default;

std::vector<CWiringSpatialIndex::Candidate> CWiringSpatialIndex::Near(const cad::Point2d& pt, double dHalfSide) const
{
    std::vector<Candidate> candidates;
    if (!m_bIndexed)
        return candidates;
    cad::ObjectIdArray ids;
    m_index.GetEntitiesInRectangle(cad::Point2d(pt.x - dHalfSide, pt.y - dHalfSide),
                                   cad::Point2d(pt.x + dHalfSide, pt.y + dHalfSide), ids);
    std::vector<std::pair<std::size_t, Candidate>> ordered;
    for (const cad::ObjectId& id : ids) {
        const auto it = m_entries.find(id);
        if (it != m_entries.end())
            ordered.push_back({it->second.order, Candidate{id, it->second.kind}});
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : ordered)
        candidates.push_back(entry.second);
    return candidates;
}
