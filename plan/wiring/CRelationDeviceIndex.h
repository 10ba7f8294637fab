#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"
#include "host/database/DatabaseReactor.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The devices of one drawing as the relation panel shows them: read once
// from every device holder of the model space, then kept up to date from
// the drawing's change notifications (holders added, changed or erased by
// any command, undo or redo), so that a change costs the holders it
// touches instead of a read of the whole drawing. The changes wait until
// they are asked for; the list is in the order of the holders' handles,
// the order they were added in.
class CRelationDeviceIndex : public cad::DatabaseReactor {
public:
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
    // The holders changed since they were last read are read again; true
    // when a device with a link changed, gained one or went: only those
    // can change the relation trees (a device without links shows in none).
    bool ApplyChanges();
    const std::vector<CDevice>& Devices() const { return m_devices; }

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
    std::vector<Span>::iterator FindSpan(std::uint64_t handle);
    // The list made again with the holders' new devices in their places.
    void Rebuild(std::map<std::uint64_t, std::vector<CDevice>>& changed);

    cad::Database* m_pDb = nullptr;
    std::vector<CDevice> m_devices;
    std::vector<Span> m_spans;
    std::map<std::uint64_t, cad::ObjectId> m_pending;
};
