#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"
#include "host/database/DatabaseReactor.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The devices of one drawing as the relation panel shows them: read once
// from every device holder of the model space, then kept up to date from
// the drawing's change notifications (holders added, changed or erased by
// any command, undo or redo), so that a change costs the holders it
// touches instead of a read of the whole drawing. The changes wait until
// they are asked for; the list is in the order of the holders' handles,
// the order they were added in. The holders linked to each parent's loop
// and the holders of the tops of each sub-system are kept beside it, so
// that the children on one loop are found without a look at the others.
class CRelationDeviceIndex : public cad::DatabaseReactor {
public:
    // The devices of one holder before and after a change.
    struct Change {
        std::vector<CDevice> before;
        std::vector<CDevice> after;
    };

    CRelationDeviceIndex() = default;
    ~CRelationDeviceIndex() override;
    CRelationDeviceIndex(const CRelationDeviceIndex&) = delete;
    CRelationDeviceIndex& operator=(const CRelationDeviceIndex&) = delete;

    // Every device of the drawing read; its changes followed from now on.
    void Read(cad::Database* pDb);
    // Nothing held, no drawing followed.
    void Clear();
    cad::Database* GetDatabase() const { return m_pDb; }
    bool HasPendingChanges() const { return !m_pending.empty(); }
    // The holders changed since they were last read are read again. The
    // changes of those whose devices have or had a link: only those can
    // change the relation trees (a device without links shows in none).
    std::vector<Change> ApplyChanges();
    const std::vector<CDevice>& Devices() const { return m_devices; }

    // Valid until the next change applied: the device of the identity, or
    // null; the devices whose first link to the parent on the loop ("": the
    // parent directly; names ignoring case) has a sequence of 0 or more, by
    // that sequence, equal ones in list order; the devices at the top of
    // the sub-system, in list order, once per link without a parent.
    const CDevice* Find(const CDeviceIdentity& identity) const;
    std::vector<const CDevice*> ChildrenOn(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    std::vector<const CDevice*> TopsOf(int nSubSystemCode) const;
    // Copies of the devices with a link to the parent on the loop; with no
    // parent and no loop, those linked at the top of any sub-system.
    std::vector<CDevice> LinkedOn(const CDeviceIdentity& parent, const std::wstring& loopName) const;

    void objectAppended(const cad::Database* db, const cad::DbObject* obj) override;
    void objectModified(const cad::Database* db, const cad::DbObject* obj) override;
    void objectErased(const cad::Database* db, const cad::DbObject* obj, bool erasing) override;
    void goodbye(const cad::Database* db) override;

private:
    // The devices of one holder: m_devices[first, first + count).
    struct Span {
        std::uint64_t handle;
        std::size_t first;
        std::size_t count;
    };
    void NoteChange(const cad::Database* db, const cad::DbObject* obj);
    // The devices the entity holds in the model space; none when it is
    // erased, elsewhere or no holder.
    std::vector<CDevice> HeldBy(const cad::ObjectId& id) const;
    const Span* FindSpan(std::uint64_t handle) const;
    // The holder's devices, empty when it holds none.
    std::vector<CDevice>::const_iterator SpanBegin(std::uint64_t handle) const;
    std::vector<CDevice>::const_iterator SpanEnd(std::uint64_t handle) const;
    // The holder noted under the parents and sub-systems of its devices'
    // links, or taken away from them.
    void NoteLinks(std::uint64_t handle, std::vector<CDevice>::const_iterator first,
                   std::vector<CDevice>::const_iterator last, bool bAdd);
    // The list made again with the holders' new devices in their places.
    void Rebuild(std::map<std::uint64_t, std::vector<CDevice>>& changed);

    cad::Database* m_pDb = nullptr;
    std::vector<CDevice> m_devices;
    std::vector<Span> m_spans;
    std::map<std::uint64_t, cad::ObjectId> m_pending;
    // Holders by a parent and loop their devices link to (see HolderLoopKey).
    std::unordered_map<std::wstring, std::set<std::uint64_t>> m_holdersByLoop;
    // Holders with a device at the top of a sub-system, by its code.
    std::map<int, std::set<std::uint64_t>> m_topHolders;
};
