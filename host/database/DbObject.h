#pragma once

#include "host/base/ObjectId.h"
#include "host/base/ResBuf.h"
#include "host/base/Status.h"
#include "host/database/IdMapping.h"
#include "host/database/OpenMode.h"
#include "host/gi/GiDrawable.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

class Database;
struct DbObjectExtras;
class DwgFiler;
class DxfFiler;
class ObjectReactor;

// An object of a drawing database. A new object belongs to its creator until
// it is added to a database, which then owns it; objects in a database are
// opened by id (openObject), used and closed, and never deleted by callers.
class CAD_API DbObject : public GiDrawable {
    CAD_RX_DECLARE_MEMBERS(DbObject)
public:
    DbObject();
    ~DbObject() override;
    DbObject(const DbObject&) = delete;
    DbObject& operator=(const DbObject&) = delete;

    ObjectId objectId() const;
    ObjectId id() const override { return objectId(); }
    bool isPersistent() const override { return stub_ != nullptr; }
    Handle handle() const;
    Database* database() const;
    bool isDatabaseResident() const { return stub_ != nullptr; }
    ObjectId ownerId() const { return ownerId_; }
    Status setOwnerId(ObjectId owner);

    // Open state. A new object is open for write until it is added and closed.
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const { return notifyOpen_; }
    Status assertReadEnabled() const;
    // Marks the object as modified (notifications fire when it is closed).
    Status assertWriteEnabled();
    Status upgradeOpen();
    Status downgradeOpen();
    Status close();
    // Closes without sending modification notices.
    Status cancel();
    bool isModified() const { return modified_; }

    bool isErased() const;
    Status erase(bool erasing = true);

    // Extended data: the chains of the named application, or of every
    // application when the name is empty; each chain starts with its 1001.
    ResBuf xData(const std::wstring& appName = std::wstring()) const;
    // Replaces the chains of the applications the list names; an application
    // given with no data loses its chain. Others are kept.
    Status setXData(const ResBuf& data);
    std::vector<std::wstring> xDataApplications() const;

    ObjectId extensionDictionary() const;
    Status createExtensionDictionary();
    // Erases the extension dictionary when it is empty.
    Status releaseExtensionDictionary();

    void addReactor(ObjectReactor* reactor);
    void removeReactor(ObjectReactor* reactor);
    void addPersistentReactor(ObjectId reactorId);
    Status removePersistentReactor(ObjectId reactorId);
    const ObjectIdArray& persistentReactors() const;
    bool hasPersistentReactor(ObjectId reactorId) const;

    // Filing. Base classes file their fields first; derived classes call
    // their parent's, then file their own. The common data (extended data,
    // extension dictionary, persistent reactors) is filed except by file
    // filers, which carry it in their own groups.
    virtual Status dwgOutFields(DwgFiler* filer) const;
    virtual Status dwgInFields(DwgFiler* filer);
    virtual Status dxfOutFields(DxfFiler* filer) const;
    virtual Status dxfInFields(DxfFiler* filer);

    // A new object of the same class with the same fields, outside any
    // database; null for classes without a factory.
    virtual DbObject* clone() const;
    // Clones this object, and what it owns, under the owner (see Database::
    // deepCloneObjects).
    virtual Status deepClone(DbObject* owner, DbObject*& clone, IdMapping& idMap, bool isPrimary = true) const;

    // The drawing-file group list of the object (-1 id, 0 type, 5 handle,
    // 330 owner, then its own groups).
    ResBuf groupList() const;

    // Callbacks received as a persistent reactor of another object.
    virtual void modified(const DbObject* notifier);
    virtual void erased(const DbObject* notifier, bool erasing);
    virtual void copied(const DbObject* notifier, const DbObject* newObject);
    virtual void goodbye(const DbObject* notifier);

    // Host internals.
    void attach(ObjectStub* stub, ObjectId owner);
    // Takes over another object's extended data, extension dictionary and
    // persistent reactors (an object replaced by a proxy and back).
    void takeCommonDataFrom(DbObject& other);
    ObjectStub* stub() const { return stub_; }
    Status openAs(OpenMode mode);
    // Called once the object is in a database, so it can add the objects it
    // owns but holds only in memory (new attributes, vertices).
    virtual Status subObjectToDatabase(Database* db);

protected:
    virtual Status subErase(bool erasing);
    virtual Status subOpen(OpenMode mode);
    virtual Status subClose();

    // Whether a new object may be added to the database as owned by this
    // one: `ifNull` for no object, then alreadyInDb, notInDatabase (this one
    // is not) and notOpenForWrite.
    Status canAddOwned(const DbObject* object, Status ifNull) const;
    // Adds a new object to the database, owned by this one, under `handle`;
    // under a new handle when it is null or another object has it.
    Status addOwned(DbObject* object, ObjectId& id, Handle handle = Handle());

private:
    // Keeps the state before the first change of the open undo group.
    void recordUndo();
    Status fileCommonOut(DwgFiler* filer) const;
    Status fileCommonIn(DwgFiler* filer);
    void notifyModified();
    void notifyErased(bool erasing);
    DbObjectExtras& extras();
    // A copy of the transient reactors, which may remove themselves while told.
    std::vector<ObjectReactor*> reactorsToTell() const;

    ObjectStub* stub_ = nullptr;
    ObjectId ownerId_;
    std::unique_ptr<DbObjectExtras> extras_;
    // Last, so that a derived class's first small fields fill the padding.
    int readers_ = 0;
    bool writeOpen_ = true;
    bool notifyOpen_ = false;
    bool modified_ = false;
};

} // namespace cad
