/*
 * Swaps the live objects of a class for proxies, and proxies back once their class can be found.
 * capture() saves an object's class names and its fields in DWG and DXF form; restore() builds an
 * object from them, or a proxy if that fails; replace() puts the result in the old object's place.
 * toProxies() and fromProxies() run this over the live databases. Ids point to the table entry,
 * not the object, so they stay good across a swap.
 */
#include "host/database/ProxyConverter.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/DrawingConsumers.h"
#include "host/database/Entity.h"
#include "host/database/ObjectStub.h"
#include "host/database/ProxyEntity.h"
#include "host/database/ProxyObject.h"
#include "host/database/ProxyRegistry.h"
#include "host/database/TableRecordPositions.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/filer/MemoryFiler.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace cad {

// Works through the object's own output methods into memory filers, so the class's code must still
// be in place. A null object gives empty data.
ProxyData ProxyConverter::capture(const DbObject* obj)
{
    ProxyData data;
    if (!obj)
        return data;
    const RxClass* cls = obj->isA();
    data.className = cls->name();
    data.dxfName = cls->dxfName();
    data.appName = cls->appName();
    data.proxyFlags = cls->proxyFlags();
    MemoryFiler fields(FilerType::file, obj->database());
    obj->dwgOutFields(&fields);
    data.fields = fields.takeItems();
    MemoryDxfFiler groups(obj->database());
    obj->dxfOutFields(&groups);
    data.dxfGroups = groups.groups();
    return data;
}

// A class without a factory, a created object of the wrong kind and a failed read all end in a new
// proxy, so the caller gets an object either way and owns it.
DbObject* ProxyConverter::restore(const ProxyData& data, bool isEntity, Database* db)
{
    const RxClass* cls = RxClass::find(data.className);
    if (cls && cls->hasFactory()) {
        RxObject* created = cls->create();
        if (auto* obj = DbObject::cast(created)) {
            Status s = Status::ok;
            // DXF groups go in first and DWG fields second, so where both set a member the DWG
            // value stands.
            if (!data.dxfGroups.empty()) {
                MemoryDxfFiler groups(data.dxfGroups, db);
                s = obj->dxfInFields(&groups);
            }
            MemoryFiler fields(data.fields, FilerType::file, db);
            if (s == Status::ok)
                s = obj->dwgInFields(&fields);
            if (s == Status::ok)
                return obj;
            delete obj;
        } else {
            delete created;
        }
    }
    if (isEntity)
        return new ProxyEntity(data);
    return new ProxyObject(data);
}

// On success the table entry holds the replacement, already closed, and the old object is deleted,
// so callers must drop pointers to it. On failure nothing has changed and the replacement is still
// the caller's.
Status ProxyConverter::replace(ObjectId id, DbObject* replacement)
{
    ObjectStub* stub = id.stub();
    if (!stub || !stub->object || !replacement)
        return Status::nullObjectId;
    if (replacement->isDatabaseResident())
        return Status::alreadyInDb;
    DbObject* old = stub->object;
    auto* oldEntity = Entity::cast(old);
    auto* newEntity = Entity::cast(replacement);
    if (oldEntity && newEntity)
        newEntity->setPropertiesFrom(oldEntity);
    // Needs the old object, as does the owner lookup below, so the delete waits until the end.
    replacement->takeCommonDataFrom(*old);
    replacement->attach(stub, old->ownerId());
    stub->object = replacement;
    // The object joins the drawing here as a new one does when it is added,
    // so it can do what it does on joining (name itself in its records).
    replacement->subObjectToDatabase(id.database());
    replacement->close();
    delete old;
    return Status::ok;
}

int ProxyConverter::toProxies(const RxClass* cls)
{
    int converted = 0;
    for (Database* db : Database::liveDatabases()) {
        // The proxies keep what their entities draw, for the files they are saved in.
        std::optional<TableRecordPositions> layers, linetypes;
        for (const ObjectId& id : db->allObjectIds()) {
            DbObject* obj = id.object();
            if (!obj || !obj->isKindOf(cls))
                continue;
            const bool isEntity = Entity::cast(obj) != nullptr;
            // The data, extents and graphics have to be taken before the swap, as replace deletes
            // obj.
            ProxyData data = capture(obj);
            Extents3d extents;
            if (isEntity) {
                Entity::cast(obj)->getGeomExtents(extents);
                // Built at the first matching entity of a drawing, so a drawing without one skips
                // the work.
                if (!layers) {
                    layers.emplace(db->layerTableId());
                    linetypes.emplace(db->linetypeTableId());
                }
                data.graphics = DrawingConsumers::proxyGraphics(Entity::cast(obj), *layers, *linetypes);
            }
            DbObject* proxy = isEntity ? static_cast<DbObject*>(new ProxyEntity(std::move(data)))
                                       : static_cast<DbObject*>(new ProxyObject(std::move(data)));
            if (auto* pe = ProxyEntity::cast(proxy))
                pe->setGraphics(extents, {});
            if (replace(id, proxy) == Status::ok)
                ++converted;
        }
    }
    return converted;
}

// Only the live proxies are visited, each once, in each drawing's handle
// order; a drawing without proxies costs nothing.
int ProxyConverter::fromProxies()
{
    if (ProxyRegistry::empty())
        return 0;
    std::map<const Database*, std::vector<ObjectId>> byDatabase;
    // Leaves out proxies that have no id or whose table entry now holds another object.
    for (const DbObject* proxy : ProxyRegistry::snapshot())
        if (const ObjectId id = proxy->objectId(); !id.isNull() && id.object() == proxy)
            byDatabase[proxy->database()].push_back(id);
    int restored = 0;
    for (Database* db : Database::liveDatabases()) {
        const auto found = byDatabase.find(db);
        if (found == byDatabase.end())
            continue;
        std::vector<ObjectId>& ids = found->second;
        std::sort(ids.begin(), ids.end(),
                  [](const ObjectId& a, const ObjectId& b) { return a.handle().value() < b.handle().value(); });
        for (const ObjectId& id : ids)
            restored += restoreProxy(id, db) ? 1 : 0;
    }
    return restored;
}

bool ProxyConverter::restoreProxy(ObjectId id, Database* db)
{
    DbObject* obj = id.object();
    const ProxyData* data = nullptr;
    bool isEntity = false;
    if (auto* pe = ProxyEntity::cast(obj)) {
        data = &pe->proxyData();
        isEntity = true;
    } else if (auto* po = ProxyObject::cast(obj)) {
        data = &po->proxyData();
    }
    // While the class is still unknown, the proxy stays.
    if (!data || !RxClass::find(data->className))
        return false;
    DbObject* original = restore(*data, isEntity, db);
    // restore falls back to a new proxy when it can't build the object; swapping one proxy for
    // another gains nothing, so the new one is dropped.
    if (ProxyEntity::cast(original) || ProxyObject::cast(original)) {
        delete original;
        return false;
    }
    return replace(id, original) == Status::ok;
}

} // namespace cad
