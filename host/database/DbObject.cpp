/*
 * Implements the common base of database objects: open state, change notification, extended data,
 * reactors, filing and cloning. An object becomes resident when attach() gives it a stub; without
 * one it counts as readable and writable and belongs to its creator. Once resident, it is opened
 * by openAs(), changed after assertWriteEnabled() has noted undo and set modified_, and closed by
 * close(), which then tells the reactors. Cloning builds on filing: fields are written to a memory
 * filer, and the kind of each id written decides whether deepClone() follows it.
 */
#include "host/database/DbObject.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/DbObjectExtras.h"
#include "host/database/Dictionary.h"
#include "host/database/ObjectReactor.h"
#include "host/database/ObjectStub.h"
#include "host/database/RegAppTable.h"
#include "host/database/UndoHistory.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/filer/MemoryFiler.h"
#include "host/filer/TypedValueFiling.h"

#include <algorithm>
#include <cwctype>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(DbObject, GiDrawable, L"", nullptr)

namespace {

// Application names are asked for as they were registered, nearly always:
// equal characters are compared before their upper cases, which cost a
// tenth of reading extended data.
bool sameName(const std::wstring& a, const std::wstring& b)
{
    // The sizes are compared first because std::equal() takes its length from the first string
    // alone.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return x == y || std::towupper(x) == std::towupper(y);
           });
}

// Upper limit of simultaneous read opens: with 256 readers, the next openAs() returns
// atMaxReaders.
constexpr int kMaxReaders = 256;

using XDataChain = DbObjectExtras::XDataChain;

} // namespace

DbObject::DbObject() = default;

// Derived parts are already destroyed when goodbye() is called, so a reactor can rely on nothing
// beyond the DbObject part.
DbObject::~DbObject()
{
    for (ObjectReactor* r : reactorsToTell())
        r->goodbye(this);
}

// Allocates on first use. A null extras_ means no extended data, extension dictionary or reactors,
// so code that only reads tests the pointer instead of calling this.
DbObjectExtras& DbObject::extras()
{
    if (!extras_)
        extras_ = std::make_unique<DbObjectExtras>();
    return *extras_;
}

// Returns a copy, so reactors may add or remove themselves while being told. One removed midway is
// still called in that round and must live until it ends.
std::vector<ObjectReactor*> DbObject::reactorsToTell() const
{
    return extras_ ? extras_->reactors : std::vector<ObjectReactor*>();
}

ObjectId DbObject::extensionDictionary() const { return extras_ ? extras_->extDict : ObjectId(); }

// The reference points into extras_, so a caller that runs reactor code meanwhile has to copy the
// list first.
const ObjectIdArray& DbObject::persistentReactors() const
{
    static const ObjectIdArray none;
    return extras_ ? extras_->persistentReactors : none;
}

ObjectId DbObject::objectId() const { return ObjectId(stub_); }

Handle DbObject::handle() const { return stub_ ? stub_->handle : Handle(); }

Database* DbObject::database() const { return stub_ ? stub_->database : nullptr; }

// Notes undo but leaves modified_ alone, so a change of owner does not by itself cause a
// modified() notice.
Status DbObject::setOwnerId(ObjectId owner)
{
    recordUndo();
    ownerId_ = owner;
    return Status::ok;
}

// Leaves the object open for write and unmodified, so whoever added it to the database has to
// close it.
void DbObject::attach(ObjectStub* stub, ObjectId owner)
{
    stub_ = stub;
    ownerId_ = owner;
    writeOpen_ = true;
    readers_ = 0;
    modified_ = false;
}

// The other object's extras_ is null afterwards, so it is left without extended data and reactors.
void DbObject::takeCommonDataFrom(DbObject& other)
{
    extras_ = std::move(other.extras_);
}

bool DbObject::isReadEnabled() const { return !stub_ || readers_ > 0 || writeOpen_ || notifyOpen_; }

bool DbObject::isWriteEnabled() const { return !stub_ || writeOpen_; }

Status DbObject::assertReadEnabled() const { return isReadEnabled() ? Status::ok : Status::notOpenForRead; }

// modified_ is what makes close() and downgradeOpen() notify, so a setter that skips this call
// changes the object silently.
Status DbObject::assertWriteEnabled()
{
    if (!isWriteEnabled())
        return Status::notOpenForWrite;
    recordUndo();
    modified_ = true;
    return Status::ok;
}

// Objects outside a database have no undo history and record nothing.
void DbObject::recordUndo()
{
    if (stub_)
        stub_->database->undoHistory().recordChange(stub_);
}

// An object has either one writer or up to kMaxReaders readers. Opening for notification conflicts
// with neither, so a reactor can be told even while it is open elsewhere.
Status DbObject::openAs(OpenMode mode)
{
    switch (mode) {
    case OpenMode::forRead:
        if (writeOpen_)
            return Status::wasOpenForWrite;
        if (readers_ >= kMaxReaders)
            return Status::atMaxReaders;
        ++readers_;
        break;
    case OpenMode::forWrite: {
        if (writeOpen_)
            return Status::wasOpenForWrite;
        if (readers_ > 0)
            return Status::wasOpenForRead;
        if (Database* db = database()) {
            const Status s = db->checkWriteAccess();
            if (s != Status::ok)
                return s;
        }
        recordUndo();
        writeOpen_ = true;
        // Opening for write is no change in itself: unless something sets modified_ later, close()
        // tells nobody.
        modified_ = false;
        break;
    }
    case OpenMode::forNotify:
        notifyOpen_ = true;
        break;
    }
    // The state is set before subOpen() so that an override finds the object open; if it refuses,
    // exactly that state is taken back.
    const Status s = subOpen(mode);
    if (s != Status::ok) {
        if (mode == OpenMode::forRead)
            --readers_;
        else if (mode == OpenMode::forWrite)
            writeOpen_ = false;
        else
            notifyOpen_ = false;
    }
    return s;
}

// Only the sole reader can become the writer, as others would see the object change under them.
// New objects and those already open for write return ok unchanged. subOpen() is not called.
Status DbObject::upgradeOpen()
{
    if (!stub_ || writeOpen_)
        return Status::ok;
    if (readers_ == 0)
        return Status::notOpenForRead;
    if (readers_ > 1)
        return Status::wasOpenForRead;
    if (const Status s = database()->checkWriteAccess(); s != Status::ok)
        return s;
    recordUndo();
    readers_ = 0;
    writeOpen_ = true;
    modified_ = false;
    return Status::ok;
}

Status DbObject::downgradeOpen()
{
    if (!stub_ || !writeOpen_)
        return Status::notOpenForWrite;
    // The caller keeps the object as its one reader. Clearing modified_ before notifying means the
    // later close() does not report the same change again.
    writeOpen_ = false;
    readers_ = 1;
    if (modified_) {
        modified_ = false;
        notifyModified();
    }
    return Status::ok;
}

// One call ends one open, looking for the writer first, then a reader, then a notification open.
// With none of them the result is invalidOpenState.
Status DbObject::close()
{
    if (!stub_)
        return Status::ok; // a new object is the creator's to delete, not to close
    if (writeOpen_) {
        // The write flag is dropped before notifyModified(), so a reactor can open this object for
        // read instead of getting wasOpenForWrite.
        writeOpen_ = false;
        const Status s = subClose();
        if (modified_) {
            modified_ = false;
            notifyModified();
        }
        return s;
    }
    if (readers_ > 0) {
        --readers_;
        return subClose();
    }
    if (notifyOpen_) {
        notifyOpen_ = false;
        return Status::ok;
    }
    return Status::invalidOpenState;
}

// Closes without a modified() notice; the field values stay as they stand.
Status DbObject::cancel()
{
    modified_ = false;
    return close();
}

bool DbObject::isErased() const { return stub_ && stub_->erased; }

// Passing false brings an erased object back. Erasing twice returns wasErased, and restoring a
// live object notApplicable. The object stays open for write and must still be closed.
Status DbObject::erase(bool erasing)
{
    if (!stub_)
        return Status::notInDatabase;
    if (!writeOpen_)
        return Status::notOpenForWrite;
    if (stub_->erased == erasing)
        return erasing ? Status::wasErased : Status::notApplicable;
    recordUndo();
    // The derived class can refuse here, before the erased flag changes or anyone is told.
    const Status s = subErase(erasing);
    if (s != Status::ok)
        return s;
    stub_->erased = erasing;
    // The erased notice stands in for the modified one, so close() does not send a second notice
    // for the same step.
    modified_ = false;
    notifyErased(erasing);
    return Status::ok;
}

// An empty name selects all applications. Each chain starts with its application name, the layout
// setXData() expects.
ResBuf DbObject::xData(const std::wstring& appName) const
{
    ResBuf out;
    if (!extras_)
        return out;
    for (const XDataChain& chain : extras_->xdata) {
        if (!appName.empty() && !sameName(chain.app, appName))
            continue;
        out.append(TypedValue(dxf::kRegAppName, chain.app));
        for (const TypedValue& v : chain.items)
            out.append(v);
    }
    return out;
}

std::vector<std::wstring> DbObject::xDataApplications() const
{
    std::vector<std::wstring> apps;
    if (extras_)
        for (const XDataChain& chain : extras_->xdata)
        apps.push_back(chain.app);
    return apps;
}

// All checks run before the first change, so refused data leaves the object, its undo record and
// modified_ untouched.
Status DbObject::setXData(const ResBuf& data)
{
    if (data.empty() || data[0].code() != dxf::kRegAppName)
        return Status::invalidResBuf;
    std::vector<XDataChain> chains;
    for (const TypedValue& v : data) {
        if (v.code() == dxf::kRegAppName) {
            if (v.asText().empty())
                return Status::invalidResBuf;
            chains.push_back({v.asText(), {}});
        } else if (v.code() < 1000 || v.code() > 1071 || dxfValueType(v.code()) == DxfValueType::invalid) {
            return Status::invalidResBuf;
        } else {
            // back() is valid because the first value was checked above to be an application name.
            chains.back().items.push_back(v);
        }
    }
    // Names must be registered in the object's own database. The check does not apply to an object
    // outside a database or when the table cannot be opened.
    if (Database* db = database()) {
        RegAppTable* apps = nullptr;
        if (db->getRegAppTable(apps, OpenMode::forRead) == Status::ok) {
            bool allKnown = true;
            for (const XDataChain& c : chains)
                allKnown = allKnown && apps->has(c.app);
            apps->close();
            if (!allKnown)
                return Status::regappIdNotFound;
        }
    }
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    std::vector<XDataChain>& xdata = extras().xdata;
    // Merges by application. If the object holds A and B, and the data is the name A alone
    // followed by C with two values, A is removed, B is untouched and C is added. An application
    // given twice with values keeps the later ones.
    for (XDataChain& c : chains) {
        auto it = std::find_if(xdata.begin(), xdata.end(), [&](const XDataChain& x) { return sameName(x.app, c.app); });
        if (c.items.empty()) {
            if (it != xdata.end())
                xdata.erase(it);
        } else if (it != xdata.end()) {
            it->items = std::move(c.items);
        } else {
            xdata.push_back(std::move(c));
        }
    }
    // This notice goes out at once, whereas modified() waits until the object is closed.
    for (ObjectReactor* r : reactorsToTell())
        r->modifiedXData(this);
    return Status::ok;
}

// Tells whether a container may take a new object: the object must not be in a database yet, and
// the container must be in one and open for write. The caller picks the status for a null object.
Status DbObject::canAddOwned(const DbObject* object, Status ifNull) const
{
    if (!object)
        return ifNull;
    if (object->isDatabaseResident())
        return Status::alreadyInDb;
    if (!database())
        return Status::notInDatabase;
    return isWriteEnabled() ? Status::ok : Status::notOpenForWrite;
}

// Needs a resident container, which canAddOwned() checks. If the wanted handle is taken, the
// object is added without asking for one.
Status DbObject::addOwned(DbObject* object, ObjectId& id, Handle handle)
{
    Database* db = database();
    Status s = db->addObject(object, id, objectId(), handle);
    if (s == Status::duplicateKey)
        s = db->addObject(object, id, objectId());
    return s;
}

Status DbObject::createExtensionDictionary()
{
    Database* db = database();
    if (!db)
        return Status::notInDatabase;
    // An erased dictionary does not count as existing; its link is replaced by the new one.
    const ObjectId existing = extensionDictionary();
    if (!existing.isNull() && !existing.isErased())
        return Status::alreadyInDb;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    auto* dict = new Dictionary();
    ObjectId id;
    const Status s = db->addObject(dict, id, objectId());
    if (s != Status::ok) {
        delete dict;
        return s;
    }
    // addObject() leaves the dictionary open, so it is closed before its id is stored.
    dict->close();
    extras().extDict = id;
    return Status::ok;
}

Status DbObject::releaseExtensionDictionary()
{
    const ObjectId existing = extensionDictionary();
    if (existing.isNull())
        return Status::ok;
    Dictionary* dict = nullptr;
    if (const Status s = openObject(dict, existing, OpenMode::forWrite, true); s != Status::ok)
        return s;
    // A dictionary with entries stays attached. One that is already erased only has its link
    // cleared.
    if (dict->numEntries() > 0) {
        dict->close();
        return Status::notApplicable;
    }
    if (!dict->isErased())
        dict->erase();
    dict->close();
    extras_->extDict = ObjectId();
    assertWriteEnabled();
    return Status::ok;
}

// Reactors are held as plain pointers and not owned, so each must call removeReactor() before it
// is destroyed. Adding one twice has no further effect.
void DbObject::addReactor(ObjectReactor* reactor)
{
    if (!reactor)
        return;
    std::vector<ObjectReactor*>& reactors = extras().reactors;
    if (std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
        reactors.push_back(reactor);
}

void DbObject::removeReactor(ObjectReactor* reactor)
{
    if (extras_)
        std::erase(extras_->reactors, reactor);
}

// Persistent reactors are kept by id, so they can be filed and translated with the object; null
// and repeated ids are ignored.
void DbObject::addPersistentReactor(ObjectId reactorId)
{
    if (!reactorId.isNull() && !hasPersistentReactor(reactorId))
        extras().persistentReactors.push_back(reactorId);
}

Status DbObject::removePersistentReactor(ObjectId reactorId)
{
    // std::erase() returns how many ids it removed, and zero gives keyNotFound.
    return extras_ && std::erase(extras_->persistentReactors, reactorId) ? Status::ok : Status::keyNotFound;
}

bool DbObject::hasPersistentReactor(ObjectId reactorId) const
{
    const ObjectIdArray& ids = persistentReactors();
    return std::find(ids.begin(), ids.end(), reactorId) != ids.end();
}

// Tells attached reactors first, then the database, then persistent reactors. The id list is
// copied because a reactor may change it.
void DbObject::notifyModified()
{
    for (ObjectReactor* r : reactorsToTell())
        r->modified(this);
    if (Database* db = database())
        db->notifyModified(this);
    for (const ObjectId& id : ObjectIdArray(persistentReactors())) {
        DbObject* reactor = nullptr;
        // The object's own id is skipped so that it is not told of its own change; reactors that
        // cannot be opened are passed over.
        if (id != objectId() && openDbObject(reactor, id, OpenMode::forNotify) == Status::ok) {
            reactor->modified(this);
            reactor->close();
        }
    }
}

// Same order as notifyModified(). erase() has already set the stub's flag, so reactors find
// isErased() up to date.
void DbObject::notifyErased(bool erasing)
{
    for (ObjectReactor* r : reactorsToTell())
        r->erased(this, erasing);
    if (Database* db = database())
        db->notifyErased(this, erasing);
    for (const ObjectId& id : ObjectIdArray(persistentReactors())) {
        DbObject* reactor = nullptr;
        if (id != objectId() && openDbObject(reactor, id, OpenMode::forNotify) == Status::ok) {
            reactor->erased(this, erasing);
            reactor->close();
        }
    }
}

// Writes nothing for a file filer. Otherwise the kinds of id matter: the extension dictionary goes
// out as owned, so deepClone() clones it too, while reactors go out as soft pointers, which
// DatabaseCloner does not follow.
Status DbObject::fileCommonOut(DwgFiler* filer) const
{
    if (filer->filerType() == FilerType::file)
        return filer->filerStatus();
    static const std::vector<XDataChain> noXData;
    const std::vector<XDataChain>& xdata = extras_ ? extras_->xdata : noXData;
    filer->writeInt32(static_cast<std::int32_t>(xdata.size()));
    for (const XDataChain& chain : xdata) {
        filer->writeString(chain.app);
        writeTypedValues(filer, chain.items);
    }
    filer->writeHardOwnershipId(extensionDictionary());
    filer->writeInt32(static_cast<std::int32_t>(persistentReactors().size()));
    for (const ObjectId& id : persistentReactors())
        filer->writeSoftPointerId(id);
    return filer->filerStatus();
}

// Reads in exactly the order fileCommonOut() writes. Everything goes into locals first, so a
// failed read leaves the existing data unchanged.
Status DbObject::fileCommonIn(DwgFiler* filer)
{
    if (filer->filerType() == FilerType::file)
        return filer->filerStatus();
    std::int32_t chains = 0;
    if (filer->readInt32(&chains) != Status::ok || chains < 0)
        return filer->filerStatus() == Status::ok ? Status::invalidInput : filer->filerStatus();
    std::vector<XDataChain> xdata;
    for (std::int32_t c = 0; c < chains; ++c) {
        XDataChain chain;
        filer->readString(&chain.app);
        if (readTypedValues(filer, chain.items) != Status::ok)
            return filer->filerStatus();
        xdata.push_back(std::move(chain));
    }
    ObjectId extDict;
    filer->readHardOwnershipId(&extDict);
    std::int32_t nReactors = 0;
    filer->readInt32(&nReactors);
    ObjectIdArray reactors;
    // Checking the status on each turn stops the loop at the end of the data even if the count is
    // too large.
    for (std::int32_t i = 0; i < nReactors && filer->filerStatus() == Status::ok; ++i) {
        ObjectId id;
        filer->readSoftPointerId(&id);
        reactors.push_back(id);
    }
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    // A plain copy shares neither the extension dictionary nor the reactors;
    // a deep clone gets them translated to its own.
    const bool sharesOwnerData = filer->filerType() != FilerType::copy;
    // Null ids and ids of another database are dropped, so a resident clone does not report to
    // objects of the source drawing. Without a database of its own, the object keeps every
    // non-null id.
    ObjectIdArray kept;
    if (sharesOwnerData)
        for (const ObjectId& id : reactors)
            if (!id.isNull() && (!database() || id.database() == database()))
                kept.push_back(id);
    // Avoids allocating extras_ when there is nothing to store. If it already exists, empty data
    // must still overwrite what it holds.
    if (!extras_ && xdata.empty() && (!sharesOwnerData || (extDict.isNull() && kept.empty())))
        return Status::ok;
    DbObjectExtras& e = extras();
    e.xdata = std::move(xdata);
    if (sharesOwnerData) {
        e.extDict = extDict;
        e.persistentReactors = std::move(kept);
    }
    return Status::ok;
}

Status DbObject::dwgOutFields(DwgFiler* filer) const { return fileCommonOut(filer); }

Status DbObject::dwgInFields(DwgFiler* filer)
{
    assertWriteEnabled();
    return fileCommonIn(filer);
}

// The base adds no groups; groupList() puts the id, class name, handle and owner in front of what
// overrides write.
Status DbObject::dxfOutFields(DxfFiler* filer) const { return filer->filerStatus(); }

Status DbObject::dxfInFields(DxfFiler* filer) { return filer->filerStatus(); }

// Makes a copy by writing this object to memory and reading it into a new one of the same class.
// The result is in no database and belongs to the caller; null means that creating or filing
// failed.
DbObject* DbObject::clone() const
{
    RxObject* created = isA()->create();
    DbObject* copy = DbObject::cast(created);
    if (!copy) {
        delete created;
        return nullptr;
    }
    MemoryFiler filer(FilerType::copy, database());
    if (dwgOutFields(&filer) != Status::ok) {
        delete copy;
        return nullptr;
    }
    // Reading has to start at the first item, not where writing ended.
    filer.rewind();
    if (copy->dwgInFields(&filer) != Status::ok) {
        delete copy;
        return nullptr;
    }
    for (ObjectReactor* r : reactorsToTell())
        r->copied(this, copy);
    return copy;
}

// Creates the clone in the destination but does not read its fields: they wait in the map until
// ids can be translated. On success the clone is returned open, for the caller to close.
Status DbObject::deepClone(DbObject* owner, DbObject*& clone, IdMapping& idMap, bool isPrimary) const
{
    clone = nullptr;
    IdPair known;
    known.key = objectId();
    // An object reached by two paths is cloned once; the second path gets the first clone, open
    // for read.
    if (idMap.compute(known) && known.isCloned)
        return openDbObject(clone, known.value, OpenMode::forRead);
    RxObject* created = isA()->create();
    clone = DbObject::cast(created);
    if (!clone) {
        delete created;
        return Status::notApplicable;
    }
    MemoryFiler filer(FilerType::deepClone, database());
    if (const Status s = dwgOutFields(&filer); s != Status::ok) {
        delete clone;
        clone = nullptr;
        return s;
    }
    Database* dest = idMap.destDb() ? idMap.destDb() : database();
    if (const Status s = dest->adoptClone(owner, clone, objectId(), isPrimary); s != Status::ok) {
        // The database did not adopt the clone, so it is deleted here and the caller gets null.
        delete clone;
        clone = nullptr;
        return s;
    }
    // The pair is entered before owned objects are followed, so an ownership chain leading back
    // here finds it instead of recursing without end.
    idMap.assign(IdPair{objectId(), clone->objectId(), true, isPrimary, true});
    for (const FilerItem& item : filer.items()) {
        if (!isOwnershipItem(item.type))
            continue;
        const ObjectId owned = std::get<ObjectId>(item.value);
        DbObject* ownedObj = nullptr;
        if (owned.isNull() || openDbObject(ownedObj, owned, OpenMode::forRead) != Status::ok)
            continue;
        DbObject* ownedClone = nullptr;
        if (ownedObj->deepClone(clone, ownedClone, idMap, false) == Status::ok && ownedClone)
            ownedClone->close();
        ownedObj->close();
    }
    // Moved out only now, because the loop above reads the same items.
    idMap.setPendingFields(clone, filer.takeItems());
    return Status::ok;
}

// Builds the object as a DXF-style list: codes -1, 0, 5 and 330, then the class's own groups. The
// -3 marker and the extended data follow only when there is some.
ResBuf DbObject::groupList() const
{
    MemoryDxfFiler filer(database());
    ResBuf out;
    out.append(TypedValue(-1, objectId()));
    const RxClass* cls = isA();
    out.append(TypedValue(0, cls ? cls->dxfName() : std::wstring()));
    out.append(TypedValue(5, handle().toString()));
    out.append(TypedValue(330, ownerId_));
    dxfOutFields(&filer);
    out.append(filer.groups());
    const ResBuf xd = xData();
    if (!xd.empty()) {
        out.append(TypedValue(-3, L""));
        out.append(xd);
    }
    return out;
}

// Events are ignored by default. An object used as a persistent reactor overrides modified() and
// erased(), which the notify methods call on it.
void DbObject::modified(const DbObject*) {}
void DbObject::erased(const DbObject*, bool) {}
void DbObject::copied(const DbObject*, const DbObject*) {}
void DbObject::goodbye(const DbObject*) {}

Status DbObject::subObjectToDatabase(Database*) { return Status::ok; }
// A status other than ok from subErase() or subOpen() cancels the operation.
Status DbObject::subErase(bool) { return Status::ok; }
Status DbObject::subOpen(OpenMode) { return Status::ok; }
// close() has already given up the open state by now, so a failure here changes only its return
// value.
Status DbObject::subClose() { return Status::ok; }

} // namespace cad
