#pragma once

#include "host/database/Database.h"
#include "host/database/DbObject.h"
#include "host/database/SymbolTableIterator.h"

#include <memory>
#include <unordered_map>

namespace cad {

class SymbolTableRecord;

// A table of named records owned by the table, in the order they were added.
class CAD_API SymbolTable : public DbObject {
    CAD_RX_DECLARE_MEMBERS(SymbolTable)
public:
    bool has(const std::wstring& name) const;
    bool has(ObjectId id) const;
    // The record with the name; erased records only with getErased.
    Status getAt(const std::wstring& name, ObjectId& id, bool getErased = false) const;
    ObjectId getAt(const std::wstring& name) const;
    template <class R>
    Status getAt(const std::wstring& name, R*& record, OpenMode mode, bool openErased = false) const
    {
        record = nullptr;
        ObjectId id;
        if (const Status s = getAt(name, id, openErased); s != Status::ok)
            return s;
        return openObject(record, id, mode, openErased);
    }
    // Adds a new record (open for write); the table must be open for write.
    // Fails with duplicateKey when a record of that name exists, with
    // wrongObjectType for a record of another table's kind.
    Status add(SymbolTableRecord* record);
    Status add(ObjectId& id, SymbolTableRecord* record);
    std::unique_ptr<SymbolTableIterator> newIterator(bool atBeginning = true, bool skipErased = true) const;
    ObjectIdArray recordIds(bool includeErased = false) const;
    std::size_t numRecords(bool includeErased = false) const { return recordIds(includeErased).size(); }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;

    // Host internals.
    void invalidateIndex() const { indexValid_ = false; }
    // Drawing-file readers: adds a record read from a file under its handle
    // (a new one when it is null or taken) and its name as the file has it;
    // a name the table already holds gets a "$n" suffix.
    Status addFromFile(ObjectId& id, SymbolTableRecord* record, Handle handle);
    // The class of record this table holds.
    virtual RxClass* recordClass() const;

private:
    void buildIndex() const;
    Status addRecord(ObjectId& id, SymbolTableRecord* record, Handle handle);

    ObjectIdArray records_;
    mutable std::unordered_multimap<std::wstring, ObjectId> index_;
    mutable bool indexValid_ = false;
};

} // namespace cad
