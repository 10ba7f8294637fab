/*
 * Keeps a copy of the devices held by a drawing's entities and answers who is linked to which
 * parent and loop. Read fills one flat device list, with a span per holder sorted by handle, plus
 * two lookup tables from loops and sub-systems to holder handles. As a database reactor it only
 * notes which holders changed; queries show the old state until ApplyChanges rereads those holders
 * and reports before and after. Returned pointers lead into the flat list, so they must not be
 * kept across Read, ApplyChanges or Clear.
 */
#include "plan/wiring/CRelationDeviceIndex.h"

#include "appcommon/CDeviceHolder.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "host/base/Handle.h"
#include "host/database/Database.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool AnyDeviceLinked(std::vector<CDevice>::const_iterator first, std::vector<CDevice>::const_iterator last)
{
    return std::any_of(first, last, [](const CDevice& device) { return !device.deviceLinks.empty(); });
}

bool AnyDeviceLinked(const std::vector<CDevice>& devices)
{
    return AnyDeviceLinked(devices.begin(), devices.end());
}

// The parent's identity text and the loop's name ("" for the parent
// directly), folded; an identity text holds no '|'.
std::wstring HolderLoopKey(const CDeviceIdentity& parent, const std::wstring& loopName)
{
    // The folding has to agree with the equalsNoCase tests in ChildrenOn and LinkedOn, or a loop
    // name in another case would miss its holders.
    return cad::foldCase(parent.ToString() + L"|" + loopName);
}

} // namespace

// Detaches the reactor, since the database would otherwise go on calling a destroyed object.
CRelationDeviceIndex::~CRelationDeviceIndex()
{
    Clear();
}

void CRelationDeviceIndex::Read(cad::Database* pDb)
{
    Clear();
    if (!pDb)
        return;
    std::vector<std::pair<std::uint64_t, cad::ObjectId>> byHandle;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb))
        byHandle.emplace_back(id.handle().value(), id);
    // Handle order is what the binary search in FindSpan relies on.
    std::sort(byHandle.begin(), byHandle.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CDevice> held;
    for (const auto& [handle, id] : byHandle) {
        const CDeviceHolder holder(id, cad::OpenMode::forRead);
        if (!holder)
            continue;
        holder.GetDevices(held);
        if (held.empty())
            continue;
        // A span is a start index and a count: holders with 2 and 3 devices get {0, 2} and {2, 3}.
        m_spans.push_back({handle, m_devices.size(), held.size()});
        std::move(held.begin(), held.end(), std::back_inserter(m_devices));
        // Moving the elements out leaves the size of held unchanged, so it still marks where this
        // holder's devices begin.
        NoteLinks(handle, m_devices.end() - static_cast<std::ptrdiff_t>(held.size()), m_devices.end(), true);
    }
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
    m_holdersByLoop.clear();
    m_topHolders.clear();
}

// Holders that keep their number of devices are overwritten in place; only
// holders added, erased or changing that number make the list again.
std::vector<CRelationDeviceIndex::Change> CRelationDeviceIndex::ApplyChanges()
{
    std::vector<Change> changes;
    std::map<std::uint64_t, std::vector<CDevice>> resized;
    // Each holder is handled once, however many notifications it caused. A new holder has an empty
    // before, an erased one an empty after.
    for (auto& [handle, id] : m_pending) {
        Change change;
        change.after = HeldBy(id);
        const auto first = SpanBegin(handle);
        const auto last = SpanEnd(handle);
        change.before.assign(first, last);
        // Old links are taken out before the new ones are noted; the other way round, a link
        // present in both states would lose its holder.
        NoteLinks(handle, first, last, false);
        NoteLinks(handle, change.after.begin(), change.after.end(), true);
        // Three devices replaced by three fit the old span. Going from three to two would shift
        // all later spans, so that is put off until the loop no longer needs them.
        if (change.before.size() == change.after.size())
            std::copy(change.after.begin(), change.after.end(), m_devices.begin() + (first - m_devices.cbegin()));
        else
            resized.emplace(handle, change.after);
        // A holder without links before and after is updated in the list but not reported.
        if (AnyDeviceLinked(change.before) || AnyDeviceLinked(change.after))
            changes.push_back(std::move(change));
    }
    m_pending.clear();
    if (!resized.empty()) {
        // The resized holders go in first, and try_emplace leaves an existing key alone, so their
        // old spans are not brought back. The map also restores handle order.
        std::map<std::uint64_t, std::vector<CDevice>> merged = std::move(resized);
        for (const Span& span : m_spans) {
            const auto first = m_devices.begin() + static_cast<std::ptrdiff_t>(span.first);
            merged.try_emplace(span.handle, std::make_move_iterator(first),
                               std::make_move_iterator(first + static_cast<std::ptrdiff_t>(span.count)));
        }
        Rebuild(merged);
    }
    return changes;
}

void CRelationDeviceIndex::Rebuild(std::map<std::uint64_t, std::vector<CDevice>>& changed)
{
    m_devices.clear();
    m_spans.clear();
    for (auto& [handle, devices] : changed) {
        // Holders left without devices, such as erased ones, get no span.
        if (devices.empty())
            continue;
        m_spans.push_back({handle, m_devices.size(), devices.size()});
        std::move(devices.begin(), devices.end(), std::back_inserter(m_devices));
    }
}

const CRelationDeviceIndex::Span* CRelationDeviceIndex::FindSpan(std::uint64_t handle) const
{
    const auto span = std::lower_bound(m_spans.begin(), m_spans.end(), handle,
                                       [](const Span& s, std::uint64_t value) { return s.handle < value; });
    return span == m_spans.end() || span->handle != handle ? nullptr : &*span;
}

// For an unknown handle both SpanBegin and SpanEnd give the end of the list, so callers loop over
// an empty range without a special case.
std::vector<CDevice>::const_iterator CRelationDeviceIndex::SpanBegin(std::uint64_t handle) const
{
    const Span* span = FindSpan(handle);
    return span ? m_devices.begin() + static_cast<std::ptrdiff_t>(span->first) : m_devices.end();
}

std::vector<CDevice>::const_iterator CRelationDeviceIndex::SpanEnd(std::uint64_t handle) const
{
    const Span* span = FindSpan(handle);
    return span ? m_devices.begin() + static_cast<std::ptrdiff_t>(span->first + span->count) : m_devices.end();
}

// The tables hold handles, not devices, so devices of one holder on the same loop share an entry.
// Removal must therefore cover the whole holder and be followed by noting all its current devices.
void CRelationDeviceIndex::NoteLinks(std::uint64_t handle, std::vector<CDevice>::const_iterator first,
                                     std::vector<CDevice>::const_iterator last, bool bAdd)
{
    for (auto device = first; device != last; ++device)
        for (const CDeviceLink& link : device->deviceLinks) {
            if (link.HasNoParent()) {
                std::set<std::uint64_t>& holders = m_topHolders[device->SubSystemID];
                bAdd ? void(holders.insert(handle)) : void(holders.erase(handle));
            } else if (bAdd) {
                m_holdersByLoop[HolderLoopKey(link.parentDeviceIdentity, link.parentSubDeviceName)].insert(handle);
            } else if (const auto found =
                           m_holdersByLoop.find(HolderLoopKey(link.parentDeviceIdentity, link.parentSubDeviceName));
                       found != m_holdersByLoop.end()) {
                found->second.erase(handle);
            }
        }
}

const CDevice* CRelationDeviceIndex::Find(const CDeviceIdentity& identity) const
{
    const std::wstring& handleText = identity.GetEntityHandle();
    if (handleText.empty())
        return nullptr;
    const std::uint64_t handle = cad::Handle(handleText).value();
    // The handle narrows the search to one holder's span; the full identity then tells its devices
    // apart.
    const auto found = std::find_if(SpanBegin(handle), SpanEnd(handle),
                                    [&](const CDevice& device) { return device.identity == identity; });
    return found == SpanEnd(handle) ? nullptr : &*found;
}

std::vector<const CDevice*> CRelationDeviceIndex::ChildrenOn(const CDeviceIdentity& parent,
                                                             const std::wstring& loopName) const
{
    const auto holders = m_holdersByLoop.find(HolderLoopKey(parent, loopName));
    if (holders == m_holdersByLoop.end())
        return {};
    // Only a device's first link to the loop counts, and a negative sequence leaves the device
    // out: sequences 2, 0 and -1 give the devices with 0 and 2. Equal sequences stay in handle
    // order.
    std::vector<std::pair<int, const CDevice*>> bySequence;
    for (const std::uint64_t handle : holders->second)
        for (auto device = SpanBegin(handle); device != SpanEnd(handle); ++device) {
            const auto link = std::find_if(device->deviceLinks.begin(), device->deviceLinks.end(), [&](const CDeviceLink& l) {
                return l.parentDeviceIdentity == parent && cad::equalsNoCase(l.parentSubDeviceName, loopName);
            });
            if (link != device->deviceLinks.end() && link->sequence >= 0)
                bySequence.emplace_back(link->sequence, &*device);
        }
    std::stable_sort(bySequence.begin(), bySequence.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const CDevice*> children;
    children.reserve(bySequence.size());
    for (const auto& entry : bySequence)
        children.push_back(entry.second);
    return children;
}

// A device appears once per parentless link, so two such links list it twice. The order is that of
// the handles, then of the devices within a holder.
std::vector<const CDevice*> CRelationDeviceIndex::TopsOf(int nSubSystemCode) const
{
    std::vector<const CDevice*> tops;
    const auto holders = m_topHolders.find(nSubSystemCode);
    if (holders == m_topHolders.end())
        return tops;
    for (const std::uint64_t handle : holders->second)
        for (auto device = SpanBegin(handle); device != SpanEnd(handle); ++device)
            if (device->SubSystemID == nSubSystemCode)
                for (const CDeviceLink& link : device->deviceLinks)
                    if (link.HasNoParent())
                        tops.push_back(&*device);
    return tops;
}

std::vector<CDevice> CRelationDeviceIndex::LinkedOn(const CDeviceIdentity& parent, const std::wstring& loopName) const
{
    // Being a set, it visits a holder reached through both tables only once.
    std::set<std::uint64_t> holders;
    if (const auto onLoop = m_holdersByLoop.find(HolderLoopKey(parent, loopName)); onLoop != m_holdersByLoop.end())
        holders = onLoop->second;
    // Links without a parent are kept by sub-system, but the order a new one
    // takes follows those of every sub-system, as it always has.
    if (parent.GetEntityHandle().empty() && loopName.empty())
        for (const auto& [subSystem, tops] : m_topHolders)
            holders.insert(tops.begin(), tops.end());
    std::vector<CDevice> linked;
    for (const std::uint64_t handle : holders)
        std::copy_if(SpanBegin(handle), SpanEnd(handle), std::back_inserter(linked), [&](const CDevice& device) {
            // Unlike ChildrenOn, this also takes links with a negative sequence. Each device is
            // copied once, however many of its links match.
            return std::any_of(device.deviceLinks.begin(), device.deviceLinks.end(), [&](const CDeviceLink& link) {
                return link.parentDeviceIdentity == parent && cad::equalsNoCase(link.parentSubDeviceName, loopName);
            });
        });
    return linked;
}

std::vector<CDevice> CRelationDeviceIndex::HeldBy(const cad::ObjectId& id) const
{
    std::vector<CDevice> devices;
    if (id.isNull() || id.isErased())
        return devices;
    const CDeviceHolder holder(id, cad::OpenMode::forRead);
    // Notifications come for collections anywhere in the database; one outside model space counts
    // as holding nothing, just like an erased one.
    if (holder && holder.Entity()->ownerId() == id.database()->modelSpaceId())
        holder.GetDevices(devices);
    return devices;
}

void CRelationDeviceIndex::NoteChange(const cad::Database* db, const cad::DbObject* obj)
{
    // The object is only noted here and read later in ApplyChanges. Repeated changes to one handle
    // keep a single entry.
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

// The flag is ignored because HeldBy checks the erased state when the change is applied.
void CRelationDeviceIndex::objectErased(const cad::Database* db, const cad::DbObject* obj, bool)
{
    NoteChange(db, obj);
}

void CRelationDeviceIndex::goodbye(const cad::Database* db)
{
    if (db != m_pDb)
        return;
    // Cleared first so that Clear does not call removeReactor on a database that is going away.
    m_pDb = nullptr;
    Clear();
}
