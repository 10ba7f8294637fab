/*
 * Keeps records in two forms: records_ holds the ids in order and is what gets filed, while index_
 * maps name keys to ids and can be rebuilt from it. Lookups by name rebuild the index when it is
 * marked invalid. Both ways of adding check the record first and end in addRecord, which updates
 * the two together.
 */
#include "host/database/SymbolTable.h"

#include "host/base/RxClass.h"
#include "host/database/IdListFiling.h"
#include "host/database/ObjectStub.h"
#include "host/database/SymbolTableRecord.h"
#include "host/filer/DwgFiler.h"

namespace cad {

// There is no factory here, unlike in the concrete tables, so the class cannot be instantiated
// through its description.
CAD_RX_DEFINE_HOST_CLASS(SymbolTable, DbObject, L"TABLE", nullptr)

RxClass* SymbolTable::recordClass() const { return SymbolTableRecord::desc(); }

// Runs from const lookups, hence the mutable members. Erased records are indexed too, and ids that
// yield no record are passed over.
void SymbolTable::buildIndex() const
{
    index_.clear();
    for (const ObjectId& id : records_)
        if (auto* rec = SymbolTableRecord::cast(id.object()))
            index_.emplace(symbolNameKey(rec->getName()), id);
    indexValid_ = true;
}

// One key may have several entries, because an erased record keeps its place beside a later one of
// the same name. A live match wins at once; an erased one is used only when asked for. On
// keyNotFound the caller's id is unchanged.
Status SymbolTable::getAt(const std::wstring& name, ObjectId& id, bool getErased) const
{
    if (!indexValid_)
        buildIndex();
    auto [first, last] = index_.equal_range(symbolNameKey(name));
    ObjectId erasedMatch;
    for (auto it = first; it != last; ++it) {
        if (!it->second.isErased()) {
            id = it->second;
            return Status::ok;
        }
        erasedMatch = it->second;
    }
    if (getErased && !erasedMatch.isNull()) {
        id = erasedMatch;
        return Status::ok;
    }
    return Status::keyNotFound;
}

ObjectId SymbolTable::getAt(const std::wstring& name) const
{
    ObjectId id;
    getAt(name, id);
    return id;
}

bool SymbolTable::has(const std::wstring& name) const { return !getAt(name).isNull(); }

bool SymbolTable::has(ObjectId id) const
{
    for (const ObjectId& r : records_)
        if (r == id)
            return !id.isErased();
    return false;
}

Status SymbolTable::add(SymbolTableRecord* record)
{
    ObjectId id;
    return add(id, record);
}

Status SymbolTable::add(ObjectId& id, SymbolTableRecord* record)
{
    if (const Status s = canAddOwned(record, Status::nullObjectPointer); s != Status::ok)
        return s;
    if (!record->isKindOf(recordClass()))
        return Status::wrongObjectType;
    if (const Status s = validateSymbolName(record->getName(), true); s != Status::ok)
        return s;
    // Erased records don't count here, so their names can be used again.
    if (has(record->getName()))
        return Status::duplicateKey;
    if (const Status s = addRecord(id, record, Handle()); s != Status::ok)
        return s;
    assertWriteEnabled();
    return Status::ok;
}

Status SymbolTable::addFromFile(ObjectId& id, SymbolTableRecord* record, Handle handle)
{
    if (!record || !database())
        return record ? Status::notInDatabase : Status::nullObjectPointer;
    if (!record->isKindOf(recordClass()))
        return Status::wrongObjectType;
    if (has(record->getName())) {
        // The suffix goes on the original name each time: with NAME and NAME$1 taken, the result
        // is NAME$2, not NAME$1$2.
        const std::wstring base = record->getName();
        // A file's names need not be usable ones, which setName refuses:
        // "NAME$1" set as it is, or the loop would never end.
        for (int n = 1; has(record->getName()); ++n)
            record->setNameFromFile(base + L"$" + std::to_wstring(n));
    }
    return addRecord(id, record, handle);
}

Status SymbolTable::addRecord(ObjectId& id, SymbolTableRecord* record, Handle handle)
{
    // Ownership comes first, so a refused record leaves the list and index as they were.
    if (const Status s = addOwned(record, id, handle); s != Status::ok)
        return s;
    records_.push_back(id);
    index_.emplace(symbolNameKey(record->getName()), id);
    return Status::ok;
}

std::unique_ptr<SymbolTableIterator> SymbolTable::newIterator(bool atBeginning, bool skipErased) const
{
    return std::make_unique<SymbolTableIterator>(records_, atBeginning, skipErased);
}

ObjectIdArray SymbolTable::recordIds(bool includeErased) const
{
    ObjectIdArray out;
    for (const ObjectId& id : records_)
        if (includeErased || !id.isErased())
            out.push_back(id);
    return out;
}

Status SymbolTable::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    return writeIdList(filer, records_, &DwgFiler::writeHardOwnershipId);
}

Status SymbolTable::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    if (const Status s = readIdList(filer, records_, &DwgFiler::readHardOwnershipId); s != Status::ok)
        return s;
    // The ids were replaced, so the old index no longer matches; the next lookup by name rebuilds
    // it.
    indexValid_ = false;
    return Status::ok;
}

} // namespace cad
