#include "plan/wiring/CRelationDeviceIndex.h"

#include "appcommon/CDeviceHolder.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "host/database/Database.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool AnyLinked(std::vector<CDevice>::const_iterator first, std::vector<CDevice>::const_iterator last)
{
    return std::any_of(first, last, [](const CDevice& device) { return !device.deviceLinks.empty(); });
}

bool AnyLinked(const std::vector<CDevice>& devices)
{
    return AnyLinked(devices.begin(), devices.end());
}

} // namespace

CRelationDeviceIndex::~CRelationDeviceIndex()
{
    Clear();
}

void CRelationDeviceIndex::Read(cad::Database* pDb)
{
    Clear();
    if (!pDb)
        return;
    std::map<std::uint64_t, std::vector<CDevice>> held;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb))
        if (std::vector<CDevice> devices = HeldBy(id); !devices.empty())
            held.emplace(id.handle().value(), std::move(devices));
    Rebuild(held);
    m_pDb = pDb;
    m_pDb->addReactor(this);
}

void CRelationDeviceIndex::Clear()
{
    if (m_pDb)
        m_pDb->removeReactor(this);
    m_pDb = nullptr;
    m_devices.clear();
    m_spans.clear();
    m_pending.clear();
}

// Holders that keep their number of devices are overwritten in place; only
// holders added, erased or changing that number make the list again.
bool CRelationDeviceIndex::ApplyChanges()
{
    bool bLinksChanged = false;
    std::map<std::uint64_t, std::vector<CDevice>> resized;
    for (auto& [handle, id] : m_pending) {
        std::vector<CDevice> devices = HeldBy(id);
        bLinksChanged = bLinksChanged || AnyLinked(devices);
        const auto span = FindSpan(handle);
        const bool bKnown = span != m_spans.end() && span->handle == handle;
        if (bKnown) {
            const auto first = m_devices.begin() + static_cast<std::ptrdiff_t>(span->first);
            bLinksChanged = bLinksChanged || AnyLinked(first, first + static_cast<std::ptrdiff_t>(span->count));
            if (span->count == devices.size()) {
                std::move(devices.begin(), devices.end(), first);
                continue;
            }
        }
        if (bKnown || !devices.empty())
            resized.emplace(handle, std::move(devices));
    }
    m_pending.clear();
    if (!resized.empty()) {
        std::map<std::uint64_t, std::vector<CDevice>> merged = std::move(resized);
        for (const Span& span : m_spans) {
            const auto first = m_devices.begin() + static_cast<std::ptrdiff_t>(span.first);
            merged.try_emplace(span.handle, std::make_move_iterator(first),
                               std::make_move_iterator(first + static_cast<std::ptrdiff_t>(span.count)));
        }
        Rebuild(merged);
    }
    return bLinksChanged;
}

void CRelationDeviceIndex::Rebuild(std::map<std::uint64_t, std::vector<CDevice>>& changed)
{
    m_devices.clear();
    m_spans.clear();
    for (auto& [handle, devices] : changed) {
        if (devices.empty())
            continue;
        m_spans.push_back({handle, m_devices.size(), devices.size()});
        std::move(devices.begin(), devices.end(), std::back_inserter(m_devices));
    }
}

std::vector<CRelationDeviceIndex::Span>::iterator CRelationDeviceIndex::FindSpan(std::uint64_t handle)
{
    return std::lower_bound(m_spans.begin(), m_spans.end(), handle,
                            [](const Span& span, std::uint64_t value) { return span.handle < value; });
}

std::vector<CDevice> CRelationDeviceIndex::HeldBy(const cad::ObjectId& id) const
{
    std::vector<CDevice> devices;
    if (id.isNull() || id.isErased())
        return devices;
    const CDeviceHolder holder(id, cad::OpenMode::forRead);
    if (holder && holder.Entity()->ownerId() == id.database()->modelSpaceId())
        holder.GetDevices(devices);
    return devices;
}

void CRelationDeviceIndex::NoteChange(const cad::Database* db, const cad::DbObject* obj)
{
    if (db == m_pDb && obj && obj->isKindOf(OstrelDeviceCollection::desc()))
        m_pending.emplace(obj->handle().value(), obj->objectId());
}

void CRelationDeviceIndex::objectAppended(const cad::Database* db, const cad::DbObject* obj)
{
    NoteChange(db, obj);
}

void CRelationDeviceIndex::objectModified(const cad::Database* db, const cad::DbObject* obj)
{
    NoteChange(db, obj);
}

void CRelationDeviceIndex::objectErased(const cad::Database* db, const cad::DbObject* obj, bool)
{
    NoteChange(db, obj);
}

void CRelationDeviceIndex::goodbye(const cad::Database* db)
{
    if (db != m_pDb)
        return;
    m_pDb = nullptr;
    Clear();
}
