/*
 * Keeps an ordered list of key and object id pairs and files it to both drawing formats. Lookups
 * by key go through find(), which passes over entries whose object is erased, so erasing an object
 * hides its entry but leaves it in the list. setAt(), remove() and setName() obtain write access
 * before they change the list, while addEntry() just appends. The hard-ownership flag chooses the
 * kind of reference written for the entries, and both readers gather a new list before replacing
 * the old one.
 */
#include "host/database/Dictionary.h"

#include "host/base/RxClass.h"
#include "host/database/SymbolTableRecord.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <algorithm>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Dictionary, DbObject, L"DICTIONARY", [] { return new Dictionary(); })

std::vector<std::pair<std::wstring, ObjectId>>::const_iterator Dictionary::find(const std::wstring& key) const
{
    // Both sides are folded, so "Plan" finds "PLAN". The search is linear and returns the first
    // live match.
    const std::wstring k = symbolNameKey(key);
    return std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e.second.isErased() && symbolNameKey(e.first) == k;
    });
}

// On a miss id keeps its value, which is how the overload below comes to return a null id.
Status Dictionary::getAt(const std::wstring& key, ObjectId& id) const
{
    auto it = find(key);
    if (it == entries_.end())
        return Status::keyNotFound;
    id = it->second;
    return Status::ok;
}

ObjectId Dictionary::getAt(const std::wstring& key) const
{
    ObjectId id;
    getAt(key, id);
    return id;
}

bool Dictionary::has(const std::wstring& key) const { return find(key) != entries_.end(); }

bool Dictionary::has(ObjectId id) const
{
    return !id.isErased() &&
           std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.second == id; });
}

// Compares ids without an erased check, so it still names an entry that has() reports as absent.
Status Dictionary::nameAt(ObjectId id, std::wstring& key) const
{
    for (const auto& [k, v] : entries_)
        if (v == id) {
            key = k;
            return Status::ok;
        }
    return Status::keyNotFound;
}

std::wstring Dictionary::uniqueAnonymousKey() const
{
    // Starts past the entry count, erased ones included: with three entries the first try is
    // "*A4", then "*A5" if that key is in use.
    for (std::size_t n = entries_.size() + 1;; ++n) {
        std::wstring key = L"*A" + std::to_wstring(n);
        if (!has(key))
            return key;
    }
}

Status Dictionary::setAt(const std::wstring& key, DbObject* obj)
{
    ObjectId id;
    return setAt(key, obj, id);
}

Status Dictionary::setAt(const std::wstring& key, DbObject* obj, ObjectId& id)
{
    if (!obj)
        return Status::nullObjectPointer;
    if (key.empty())
        return Status::invalidKey;
    Database* db = database();
    if (!db)
        return Status::notInDatabase;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const std::wstring realKey = key == L"*" ? uniqueAnonymousKey() : key;
    ObjectId previous;
    // Setting the object already held under this key must stop here; further down it would be
    // erased as the replaced one.
    if (getAt(realKey, previous) == Status::ok && previous == obj->objectId()) {
        id = previous;
        return Status::ok;
    }
    // An object already in this database only changes owner; a new one is added with the
    // dictionary as owner. Both happen before the old entry is touched, so a failure here leaves
    // the list as it was.
    if (obj->isDatabaseResident()) {
        if (obj->database() != db)
            return Status::wrongDatabase;
        obj->setOwnerId(objectId());
        id = obj->objectId();
    } else if (const Status s = db->addObject(obj, id, objectId()); s != Status::ok) {
        return s;
    }
    // previous is null unless a live entry had this key. Its entry goes even if the old object
    // cannot be opened, and the new one is appended: replacing A in A, B, C gives B, C, A.
    if (!previous.isNull()) {
        DbObject* old = nullptr;
        if (openDbObject(old, previous, OpenMode::forWrite) == Status::ok) {
            old->erase();
            old->close();
        }
        std::erase_if(entries_, [&](const auto& e) { return e.second == previous; });
    }
    entries_.emplace_back(realKey, id);
    return Status::ok;
}

Status Dictionary::remove(const std::wstring& key)
{
    ObjectId id;
    return remove(key, id);
}

Status Dictionary::remove(const std::wstring& key, ObjectId& returnId)
{
    auto it = find(key);
    if (it == entries_.end())
        return Status::keyNotFound;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The id is copied out first because erasing the entry invalidates the iterator.
    returnId = it->second;
    entries_.erase(it);
    if (DbObject* obj = returnId.object())
        obj->setOwnerId(ObjectId());
    return Status::ok;
}

Status Dictionary::remove(ObjectId id)
{
    std::wstring key;
    if (nameAt(id, key) != Status::ok)
        return Status::keyNotFound;
    return remove(key);
}

Status Dictionary::setName(const std::wstring& oldKey, const std::wstring& newKey)
{
    if (newKey.empty())
        return Status::invalidKey;
    // A new key that differs only in case passes, so "Plan" can become "PLAN"; a key used by
    // another live entry is refused.
    if (has(newKey) && symbolNameKey(oldKey) != symbolNameKey(newKey))
        return Status::duplicateKey;
    auto it = find(oldKey);
    if (it == entries_.end())
        return Status::keyNotFound;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // find() gives a const iterator, so its offset is used to reach the writable entry, which
    // keeps its place in the order.
    entries_[static_cast<std::size_t>(it - entries_.begin())].first = newKey;
    return Status::ok;
}

std::size_t Dictionary::numEntries() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e.second.isErased(); }));
}

std::unique_ptr<DictionaryIterator> Dictionary::newIterator() const
{
    return std::make_unique<DictionaryIterator>(entries_);
}

std::vector<std::pair<std::wstring, ObjectId>> Dictionary::entries() const
{
    std::vector<std::pair<std::wstring, ObjectId>> out;
    for (const auto& e : entries_)
        if (!e.second.isErased())
            out.push_back(e);
    return out;
}

// The caller must make sure the key is free: with two live entries under one key, find() would
// return only the first.
void Dictionary::addEntry(const std::wstring& key, ObjectId id) { entries_.emplace_back(key, id); }

Status Dictionary::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeBool(hardOwnership_);
    // The count covers erased entries too, as the loop writes them all; numEntries() would be too
    // small here.
    filer->writeInt32(static_cast<std::int32_t>(entries_.size()));
    for (const auto& [key, id] : entries_) {
        filer->writeString(key);
        if (hardOwnership_)
            filer->writeHardOwnershipId(id);
        else
            filer->writeSoftOwnershipId(id);
    }
    return filer->filerStatus();
}

Status Dictionary::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    std::int32_t n = 0;
    filer->readBool(&hardOwnership_);
    if (filer->readInt32(&n) != Status::ok || n < 0)
        return filer->filerStatus() == Status::ok ? Status::invalidInput : filer->filerStatus();
    // Filled apart from entries_, so a read that fails midway keeps the old list. Entries with a
    // null id are dropped.
    std::vector<std::pair<std::wstring, ObjectId>> entries;
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Status::ok; ++i) {
        std::wstring key;
        ObjectId id;
        filer->readString(&key);
        if (hardOwnership_)
            filer->readHardOwnershipId(&id);
        else
            filer->readSoftOwnershipId(&id);
        if (!id.isNull())
            entries.emplace_back(key, id);
    }
    if (filer->filerStatus() == Status::ok)
        entries_ = std::move(entries);
    return filer->filerStatus();
}

} // namespace cad

namespace cad {

Status Dictionary::dxfOutFields(DxfFiler* filer) const
{
    filer->writeString(100, L"AcDbDictionary");
    if (hardOwnership_)
        filer->writeInt16(280, 1);
    filer->writeInt16(281, 1);
    for (const auto& [key, id] : entries_) {
        if (id.isErased())
            continue;
        // The key goes before its id because dxfInFields() pairs each id with the last key read.
        filer->writeString(3, key);
        filer->writeObjectId(hardOwnership_ ? 360 : 350, id);
    }
    return filer->filerStatus();
}

Status Dictionary::dxfInFields(DxfFiler* filer)
{
    filer->atSubclassData(L"AcDbDictionary");
    std::vector<std::pair<std::wstring, ObjectId>> entries;
    std::wstring key;
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 280: hardOwnership_ = v.asInt() != 0; break;
        case 3: key = v.asText(); break;
        case 350:
        case 360:
            // A 360 reference also turns hard ownership on, so a dictionary with no 280 group
            // still reads as hard when its entries are hard references.
            if (!v.asId().isNull())
                entries.emplace_back(key, v.asId());
            hardOwnership_ = hardOwnership_ || v.code() == 360;
            break;
        default: break;
        }
    }
    assertWriteEnabled();
    entries_ = std::move(entries);
    return filer->filerStatus();
}

} // namespace cad
