/*
 * Gives the commands shared access to the current drawing: prompts with defaults, and adding,
 * cloning, erasing and transforming entities by id. Entities are opened one at a time and closed
 * again before the next, so callers hold ids rather than open objects. An entity that cannot be
 * opened is passed over and the rest are still handled.
 */
#include "host/editor/commands/CommandSupport.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/UserInput.h"
#include "host/platform/Format.h"


namespace cad {

Document* CommandSupport::document() { return DocumentManager::instance().curDocument(); }

Database* CommandSupport::database() { return workingDatabase(); }

ObjectId CommandSupport::post(Entity* entity, bool currentProperties)
{
    // Takes ownership of the entity on every path: a failure deletes it, and success leaves it to
    // the database. The caller must not use the pointer afterwards, just the returned id. A null
    // entity yields a null id, as deleting null does nothing.
    Database* db = database();
    BlockTableRecord* space = nullptr;
    if (!entity || !db || openObject(space, db->currentSpaceId(), OpenMode::forWrite) != Status::ok) {
        delete entity;
        return {};
    }
    if (currentProperties)
        entity->setDatabaseDefaults(db);
    ObjectId id;
    const Status s = space->appendEntity(id, entity);
    space->close();
    if (s != Status::ok) {
        delete entity;
        return {};
    }
    entity->close();
    return id;
}

bool CommandSupport::selectObjects(SelectionSet& ss) { return ssGet(nullptr, nullptr, nullptr, nullptr, ss) == rt::normal; }

std::wstring CommandSupport::number(double value)
{
    return format(L"%.4f", value);
}

bool CommandSupport::askReal(const std::wstring& prompt, double& value, int initGetFlags)
{
    // The prompt works on a copy, so Enter and cancel both leave the caller's value as it was. The
    // return value tells them apart: Enter (rt::none) counts as accepting the default.
    double given = value;
    initGet(initGetFlags);
    const int rc = getDist(nullptr, prompt.c_str(), given);
    if (rc == rt::normal)
        value = given;
    return rc == rt::normal || rc == rt::none;
}

bool CommandSupport::askAngle(const std::wstring& prompt, const Point3d* base, double& radians)
{
    double given = radians;
    const int rc = getAngle(base, prompt.c_str(), given);
    if (rc == rt::normal)
        radians = given;
    return rc == rt::normal || rc == rt::none;
}

Point3d CommandSupport::toWorld(const Point3d& ucsPoint) { return ucsToWorld(ucsPoint); }

void CommandSupport::print(const std::wstring& text) { CommandLine::instance().print(text); }

ObjectIdArray CommandSupport::cloneInto(const ObjectIdArray& ids, ObjectId blockId, const Matrix3d& xform)
{
    ObjectIdArray clones;
    Database* db = database();
    IdMapping map;
    if (!db || ids.empty())
        return clones;
    // Objects that refuse to be copied (proxies) have no clone; the others
    // are placed all the same.
    db->deepCloneObjects(ids, blockId, map);
    // A source without a clone, or whose clone cannot be opened, is skipped. The result can
    // therefore be shorter than the input, and positions in the two arrays need not match.
    for (const ObjectId& id : ids) {
        const ObjectId clone = map.lookup(id);
        Entity* entity = nullptr;
        if (clone.isNull() || openObject(entity, clone, OpenMode::forWrite) != Status::ok)
            continue;
        entity->transformBy(xform);
        entity->close();
        clones.push_back(clone);
    }
    return clones;
}

void CommandSupport::erase(const ObjectIdArray& ids)
{
    for (const ObjectId& id : ids) {
        Entity* entity = nullptr;
        if (openObject(entity, id, OpenMode::forWrite) == Status::ok) {
            entity->erase();
            entity->close();
        }
    }
}

void CommandSupport::transform(const ObjectIdArray& ids, const Matrix3d& xform)
{
    // Counts entities that could not be opened together with those whose transform failed. Of five
    // ids, one of each kind prints "2 could not be changed", while the other three are moved.
    int refused = 0;
    for (const ObjectId& id : ids) {
        Entity* entity = nullptr;
        if (openObject(entity, id, OpenMode::forWrite) != Status::ok) {
            ++refused;
            continue;
        }
        if (entity->transformBy(xform) != Status::ok)
            ++refused;
        entity->close();
    }
    if (refused)
        print(L"\n" + std::to_wstring(refused) + L" could not be changed.\n");
}

} // namespace cad
