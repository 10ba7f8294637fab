// ObjectId is declared below the database (base/) so that filers and the
// drawing interface can carry ids; what an id answers comes from its
// database's object table, so the definitions live here.
#include "host/base/ObjectId.h"

#include "host/database/Database.h"
#include "host/database/DbObject.h"
#include "host/database/ObjectStub.h"

namespace cad {

const ObjectId ObjectId::kNull;

bool ObjectId::isValid() const { return stub_ && stub_->object; }

bool ObjectId::isErased() const { return stub_ && stub_->erased; }

bool ObjectId::isEffectivelyErased() const
{
    // Owners form a tree; the depth guard only protects against damaged data.
    int depth = 0;
    for (ObjectId id = *this; !id.isNull() && depth < 64; ++depth) {
        if (id.isErased())
            return true;
        const DbObject* obj = id.object();
        id = obj ? obj->ownerId() : ObjectId();
    }
    return false;
}

Handle ObjectId::handle() const { return stub_ ? stub_->handle : Handle(); }

Database* ObjectId::database() const { return stub_ ? stub_->database : nullptr; }

DbObject* ObjectId::object() const { return stub_ ? stub_->object : nullptr; }

RxClass* ObjectId::objectClass() const { return stub_ && stub_->object ? stub_->object->isA() : nullptr; }

ObjectId ObjectId::fromOldId(std::int64_t oldId)
{
    if (oldId == 0)
        return ObjectId();
    const auto* stub = reinterpret_cast<const ObjectStub*>(oldId);
    for (const Database* db : Database::liveDatabases())
        if (db->ownsStub(stub))
            return ObjectId(const_cast<ObjectStub*>(stub));
    return ObjectId();
}

} // namespace cad
