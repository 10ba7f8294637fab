#pragma once

#include "host/database/Database.h"
#include "host/database/DbObject.h"
#include "host/database/DictionaryIterator.h"

#include <memory>

namespace cad {

// Named objects owned by a dictionary; keys are compared without regard to
// ASCII case and kept in the order they were added. The key "*" makes a new
// anonymous key ("*A1", "*A2" ...).
class CAD_API Dictionary : public DbObject {
    CAD_RX_DECLARE_MEMBERS(Dictionary)
public:
    Status getAt(const std::wstring& key, ObjectId& id) const;
    ObjectId getAt(const std::wstring& key) const;
    template <class T> Status getAt(const std::wstring& key, T*& obj, OpenMode mode) const
    {
        obj = nullptr;
        ObjectId id;
        if (const Status s = getAt(key, id); s != Status::ok)
            return s;
        return openObject(obj, id, mode);
    }
    bool has(const std::wstring& key) const;
    bool has(ObjectId id) const;
    Status nameAt(ObjectId id, std::wstring& key) const;
    // Adds or replaces an entry (the dictionary must be open for write). A new
    // object joins the database owned by the dictionary; an object replaced
    // under the same key is erased.
    Status setAt(const std::wstring& key, DbObject* obj, ObjectId& id);
    Status setAt(const std::wstring& key, DbObject* obj);
    // Removes the entry without erasing its object.
    Status remove(const std::wstring& key);
    Status remove(const std::wstring& key, ObjectId& returnId);
    Status remove(ObjectId id);
    Status setName(const std::wstring& oldKey, const std::wstring& newKey);
    std::size_t numEntries() const;
    std::unique_ptr<DictionaryIterator> newIterator() const;
    std::vector<std::pair<std::wstring, ObjectId>> entries() const;
    // Whether entries are hard-owned (cloned and kept with the dictionary).
    bool isTreatElementsAsHard() const { return hardOwnership_; }
    void setTreatElementsAsHard(bool on) { assertWriteEnabled(); hardOwnership_ = on; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

    // Host internals: adds an entry for an object already in the database
    // (readers, deep clone) without the checks of setAt.
    void addEntry(const std::wstring& key, ObjectId id);
    std::wstring uniqueAnonymousKey() const;

private:
    std::vector<std::pair<std::wstring, ObjectId>>::const_iterator find(const std::wstring& key) const;

    std::vector<std::pair<std::wstring, ObjectId>> entries_;
    bool hardOwnership_ = false;
};

} // namespace cad
