/*
 * Brings objects from one database into another along with the records they depend on. clone()
 * deep-clones the requested objects, leaving each clone's fields pending in the shared IdMapping,
 * then repeats resolvePending() until a pass adds no id pair. A pass tries to map hard pointers
 * still aimed at the source to a destination record or dictionary entry, cloning what is lacking;
 * new clones add pending fields for the next pass. translate() comes last, since it turns pending
 * fields into real ones and then restores the names of renamed blocks. Both databases and the map
 * are held by reference and must outlive the cloner.
 */
#include "host/database/DatabaseCloner.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Dictionary.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/SymbolTable.h"
#include "host/database/SymbolTableRecord.h"
#include "host/filer/MemoryFiler.h"

#include <cwctype>

namespace cad {

namespace {

// The wblockClone type carries the extension dictionary and persistent reactors along, which
// fileCommonIn() ignores when it reads from a copy filer.
FilerItems fieldsOf(const DbObject* obj, Database* db)
{
    MemoryFiler filer(FilerType::wblockClone, db);
    obj->dwgOutFields(&filer);
    return filer.takeItems();
}

// "*D", "*U" ... followed by the first number the table does not use.
std::wstring newAnonymousName(const SymbolTable* table, const std::wstring& name)
{
    // The first two characters stay, so "*U12" is cut to "*U"; with "*U1" and "*U2" taken, the
    // result is "*U3".
    std::wstring prefix = name;
    while (prefix.size() > 2 && std::iswdigit(prefix.back()))
        prefix.pop_back();
    for (int n = 1;; ++n)
        if (!table->has(prefix + std::to_wstring(n)))
            return prefix + std::to_wstring(n);
}

} // namespace

DatabaseCloner::DatabaseCloner(Database& source, Database& destination, IdMapping& idMap, DuplicateRecordCloning drc)
    : source_(source), dest_(destination), idMap_(idMap), drc_(drc)
{
    // The map needs its databases before the first deepClone(), which takes its destination from
    // destDb().
    idMap_.setOrigDb(&source_);
    idMap_.setDestDb(&dest_);
    idMap_.setDuplicateRecordCloning(drc_);
    idMap_.setDeepCloneContext(&source_ == &dest_ ? DeepCloneType::copy : DeepCloneType::wblock);
}

Status DatabaseCloner::clone(const ObjectIdArray& ids, ObjectId ownerId)
{
    if (ownerId.database() != &dest_)
        return Status::wrongDatabase;
    DbObject* owner = nullptr;
    if (const Status s = openDbObject(owner, ownerId, OpenMode::forWrite); s != Status::ok)
        return s;
    // One bad id does not stop the others; the result keeps the last failure recorded.
    Status result = Status::ok;
    for (const ObjectId& id : ids) {
        if (id.database() != &source_) {
            result = Status::wrongDatabase;
            continue;
        }
        DbObject* obj = nullptr;
        if (openDbObject(obj, id, OpenMode::forRead) != Status::ok)
            continue;
        DbObject* copy = nullptr;
        // The copy comes back open whether it is new or was already in the map, so it has to be
        // closed here.
        const Status s = obj->deepClone(owner, copy, idMap_, true);
        if (s == Status::ok && copy && copy != obj)
            copy->close();
        else if (s != Status::ok)
            result = s;
        obj->close();
    }
    owner->close();
    // Within one database the hard pointers already lead to objects that exist there, so nothing
    // has to be brought over.
    if (&source_ != &dest_)
        while (resolvePending()) {
        }
    return result;
}

// If a requested object points to record A, and A is cloned and points to B, the first pass maps
// A, the second maps B, and the third finds nothing new and ends the loop.
bool DatabaseCloner::resolvePending()
{
    auto pending = idMap_.takePendingFields();
    const std::size_t before = idMap_.size();
    // Ids are gathered first and resolved later, because resolving adds to both the map and the
    // pending fields.
    ObjectIdArray wanted;
    for (const auto& [copy, items] : pending)
        for (const FilerItem& item : items)
            if (item.type == FilerItemType::hardPointerId)
                if (const ObjectId id = std::get<ObjectId>(item.value);
                    !id.isNull() && id.database() == &source_ && idMap_.lookup(id).isNull())
                    wanted.push_back(id);
    // The fields go back before anything is resolved: resolving queues fields of its own, and
    // translate() needs all of them.
    for (auto& [copy, items] : pending)
        idMap_.setPendingFields(copy, std::move(items));
    for (const ObjectId& id : wanted)
        if (idMap_.lookup(id).isNull())
            resolve(id);
    // Pointers that could not be resolved leave the size unchanged, so they cannot keep clone()
    // looping.
    return idMap_.size() != before;
}

void DatabaseCloner::resolve(ObjectId id)
{
    const DbObject* obj = id.object();
    if (!obj || id.isErased())
        return;
    if (auto* record = SymbolTableRecord::cast(obj))
        resolveRecord(id, record);
    else
        resolveDictionaryEntry(id, obj);
}

// Tables are paired by runtime class, so a name is only looked up in the same kind of table. The
// id is null when no destination table has that class.
ObjectId DatabaseCloner::destinationTable(const DbObject* sourceTable) const
{
    for (ObjectId id : {dest_.blockTableId(), dest_.layerTableId(), dest_.linetypeTableId(), dest_.textStyleTableId(),
                        dest_.dimStyleTableId(), dest_.viewTableId(), dest_.viewportTableId(), dest_.regAppTableId(),
                        dest_.ucsTableId()})
        if (id.objectClass() == sourceTable->isA())
            return id;
    return ObjectId();
}

void DatabaseCloner::resolveRecord(ObjectId id, const SymbolTableRecord* record)
{
    const DbObject* sourceTable = record->ownerId().object();
    const ObjectId tableId = sourceTable ? destinationTable(sourceTable) : ObjectId();
    SymbolTable* table = nullptr;
    if (tableId.isNull() || openObject(table, tableId, OpenMode::forWrite) != Status::ok)
        return;
    const auto* block = BlockTableRecord::cast(record);
    const bool anonymous = block && block->isAnonymous();
    // An anonymous name such as "*U3" says nothing about content across drawings, so these blocks
    // are not matched by name.
    const ObjectId existing = anonymous ? ObjectId() : table->getAt(record->getName());
    if (!existing.isNull()) {
        // The pair is marked as not cloned, which keeps the existing record out of the clones
        // translate() collects.
        idMap_.assign(IdPair{id, existing, false, false, true});
        // With replace, the existing record keeps its id and receives the source's fields at
        // translation; blocks keep their own definition.
        if (drc_ == DuplicateRecordCloning::replace && !block)
            if (DbObject* target = existing.object())
                idMap_.setPendingFields(target, fieldsOf(record, &source_));
        table->close();
        return;
    }
    auto* copy = SymbolTableRecord::cast(record->clone());
    if (!copy) {
        table->close();
        return;
    }
    // The name must be free before add(), since the copy still carries the source's name.
    if (anonymous)
        copy->setName(newAnonymousName(table, record->getName()));
    ObjectId copyId;
    const Status s = table->add(copyId, copy);
    table->close();
    if (s != Status::ok) {
        // The table did not take the copy, so it still belongs to this method.
        delete copy;
        return;
    }
    idMap_.assign(IdPair{id, copyId, true, false, true});
    FilerItems items = fieldsOf(record, &source_);
    if (anonymous)
        renames_.emplace_back(copyId, copy->getName()); // reading the fields brings the old name back
    // cloneOwned() reads the items, so it has to run before they are moved into the map.
    cloneOwned(record, copy, items);
    idMap_.setPendingFields(copy, std::move(items));
    copy->close();
}

// Follows the ownership ids in the items and clones each object found under the copy, as
// non-primary. Null ids, the original itself and objects that cannot be opened are skipped.
void DatabaseCloner::cloneOwned(const DbObject* original, DbObject* copy, const FilerItems& items)
{
    for (const FilerItem& item : items) {
        if (!isOwnershipItem(item.type))
            continue;
        const ObjectId owned = std::get<ObjectId>(item.value);
        DbObject* ownedObj = nullptr;
        if (owned.isNull() || owned == original->objectId() || openDbObject(ownedObj, owned, OpenMode::forRead) != Status::ok)
            continue;
        DbObject* ownedClone = nullptr;
        if (ownedObj->deepClone(copy, ownedClone, idMap_, false) == Status::ok && ownedClone)
            ownedClone->close();
        ownedObj->close();
    }
}

void DatabaseCloner::resolveDictionaryEntry(ObjectId id, const DbObject* obj)
{
    // Objects kept in an entry of the named-object dictionary (multiline
    // styles, image definitions ...) go to the same entry of the destination.
    auto* dict = Dictionary::cast(obj->ownerId().object());
    auto* nod = Dictionary::cast(source_.namedObjectsDictionaryId().object());
    std::wstring dictKey, key;
    // Two names are needed: the dictionary's key in the named-object dictionary and the object's
    // key inside it. An object whose owner is not a direct entry there stays unmapped.
    if (!dict || !nod || nod->nameAt(dict->objectId(), dictKey) != Status::ok || dict->nameAt(id, key) != Status::ok)
        return;
    const ObjectId destDictId = dest_.namedDictionaryId(dictKey, true);
    Dictionary* destDict = nullptr;
    if (openObject(destDict, destDictId, OpenMode::forWrite) != Status::ok)
        return;
    // An entry already under that key is used as it is, whatever drc_ says; otherwise deepClone()
    // records the new pair itself.
    if (const ObjectId existing = destDict->getAt(key); !existing.isNull()) {
        idMap_.assign(IdPair{id, existing, false, false, true});
    } else if (DbObject* original = nullptr; openDbObject(original, id, OpenMode::forRead) == Status::ok) {
        DbObject* copy = nullptr;
        if (original->deepClone(destDict, copy, idMap_, true) == Status::ok && copy)
            copy->close();
        original->close();
    }
    destDict->close();
}

Status DatabaseCloner::translate()
{
    std::vector<DbObject*> clones;
    // Pairs that merely point to an existing record are left out.
    for (const IdPair& pair : idMap_.pairs())
        if (pair.isCloned && pair.value.database() == &dest_)
            clones.push_back(pair.value.object());
    const Status s = dest_.translateClonedIds(idMap_);
    // Must follow translateClonedIds(): reading the fields sets the source's block name again, and
    // this puts the new one back.
    for (const auto& [id, name] : renames_) {
        SymbolTableRecord* record = nullptr;
        if (openObject(record, id, OpenMode::forWrite) == Status::ok) {
            record->setName(name);
            record->close();
        }
    }
    renames_.clear();
    RegAppTable* apps = nullptr;
    if (dest_.getRegAppTable(apps, OpenMode::forWrite) != Status::ok)
        return s;
    // Reading fields fills extended data without the registration check that setXData() makes, so
    // unknown application names are added here. has() is asked each time, so a name shared by
    // several clones is added once.
    for (DbObject* copy : clones) {
        for (const std::wstring& app : copy ? copy->xDataApplications() : std::vector<std::wstring>()) {
            if (apps->has(app))
                continue;
            auto* record = new RegAppTableRecord();
            if (record->setName(app) == Status::ok && apps->add(record) == Status::ok)
                record->close();
            else
                delete record;
        }
    }
    apps->close();
    return s;
}

} // namespace cad
