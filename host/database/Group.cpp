/*
 * Keeps an ordered list of member entities and links each one back to the group through a
 * persistent reactor. The name is not stored here: it is the key under which the owning dictionary
 * holds the group, so reading and renaming both go through the owner. Additions funnel into
 * insertAt, which holds the checks, and single removals into removeAt, which drops the reactor.
 * The binary and DXF readers replace the list as a whole.
 */
#include "host/database/Group.h"

#include "host/base/RxClass.h"
#include "host/database/Dictionary.h"
#include "host/database/Entity.h"
#include "host/database/IdListFiling.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <algorithm>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Group, DbObject, L"GROUP", [] { return new Group(); })

std::wstring Group::name() const
{
    std::wstring key;
    // An owner that does not resolve to a dictionary leaves the key empty, so callers get ""
    // rather than an error.
    if (auto* dict = Dictionary::cast(ownerId().object()))
        dict->nameAt(objectId(), key);
    return key;
}

Status Group::setName(const std::wstring& name)
{
    auto* dict = Dictionary::cast(ownerId().object());
    if (!dict)
        return Status::notInDatabase;
    std::wstring old;
    // The dictionary addresses its entry by the current key, so that key has to be found before it
    // can be renamed.
    if (dict->nameAt(objectId(), old) != Status::ok)
        return Status::keyNotFound;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Renaming edits the dictionary entry directly: the group is the one
    // being written, the dictionary only renames its key.
    const Status s = dict->setName(old, name);
    // The flag follows the name only after the dictionary has accepted it: "*A1" sets it, "WALLS"
    // clears it, and a refused rename leaves it as it was.
    if (s == Status::ok)
        anonymous_ = !name.empty() && name[0] == L'*';
    return s;
}

bool Group::isAnonymous() const
{
    // Either sign is enough: setAnonymous can mark a group that has no key yet, and a key starting
    // with '*' counts even when the flag is off.
    if (anonymous_)
        return true;
    const std::wstring n = name();
    return !n.empty() && n[0] == L'*';
}

Status Group::append(ObjectId id) { return insertAt(entities_.size(), id); }

Status Group::append(const ObjectIdArray& ids)
{
    // Stops at the first failure and keeps what was added before it: appending {a, b, a} to an
    // empty group returns duplicateKey with a and b already members.
    for (const ObjectId& id : ids)
        if (const Status s = append(id); s != Status::ok)
            return s;
    return Status::ok;
}

Status Group::prepend(ObjectId id) { return insertAt(0, id); }

Status Group::insertAt(std::size_t index, ObjectId id)
{
    // Every check comes before the first change, so a refused id leaves both the list and the
    // entity's reactors untouched.
    if (id.isNull())
        return Status::nullObjectId;
    if (!Entity::cast(id.object()))
        return Status::wrongObjectType;
    // The databases are compared only once the group itself belongs to one.
    if (database() && id.database() != database())
        return Status::wrongDatabase;
    if (has(id))
        return Status::duplicateKey;
    // An index equal to the size is valid and appends: with 3 members, 3 adds at the end and 4 is
    // invalidIndex.
    if (index > entities_.size())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    entities_.insert(entities_.begin() + static_cast<long>(index), id);
    // The reactor is recorded by the group's own id, so the link is made only when the group is
    // database resident.
    if (DbObject* member = id.object(); member && isDatabaseResident())
        member->addPersistentReactor(objectId());
    return Status::ok;
}

Status Group::remove(ObjectId id)
{
    auto it = std::find(entities_.begin(), entities_.end(), id);
    if (it == entities_.end())
        return Status::keyNotFound;
    return removeAt(static_cast<std::size_t>(it - entities_.begin()));
}

Status Group::removeAt(std::size_t index)
{
    // The index counts erased members too. With a, an erased b, and c in the list, c is removed by
    // index 2, though allEntityIds shows it at 1.
    if (index >= entities_.size())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    if (DbObject* member = entities_[index].object())
        member->removePersistentReactor(objectId());
    entities_.erase(entities_.begin() + static_cast<long>(index));
    return Status::ok;
}

Status Group::clear()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The reactors go first, because the list is the only way here to reach the members.
    for (const ObjectId& id : entities_)
        if (DbObject* member = id.object())
            member->removePersistentReactor(objectId());
    entities_.clear();
    return Status::ok;
}

// Looks at the stored list, so an erased member still counts as present and cannot be added a
// second time.
bool Group::has(ObjectId id) const { return std::find(entities_.begin(), entities_.end(), id) != entities_.end(); }

std::size_t Group::numEntities() const { return allEntityIds().size(); }

ObjectIdArray Group::allEntityIds() const
{
    ObjectIdArray out;
    for (const ObjectId& id : entities_)
        if (!id.isErased())
            out.push_back(id);
    return out;
}

Status Group::allEntityIds(ObjectIdArray& ids) const
{
    ids = allEntityIds();
    return Status::ok;
}

Status Group::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    // dwgInFields reads these items back by position, so a change of order or type here must be
    // made there as well.
    filer->writeString(description_);
    filer->writeBool(selectable_);
    filer->writeBool(anonymous_);
    return writeIdList(filer, entities_, &DwgFiler::writeHardPointerId);
}

Status Group::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readString(&description_);
    filer->readBool(&selectable_);
    filer->readBool(&anonymous_);
    return readIdList(filer, entities_, &DwgFiler::readHardPointerId);
}

} // namespace cad

namespace cad {

Status Group::dxfOutFields(DxfFiler* filer) const
{
    filer->writeString(100, L"AcDbGroup");
    filer->writeString(300, description_);
    filer->writeInt16(70, anonymous_ ? 1 : 0);
    filer->writeInt16(71, selectable_ ? 1 : 0);
    // Erased members are left out of DXF, while the binary form above files the whole list.
    for (const ObjectId& id : entities_)
        if (!id.isErased())
            filer->writeObjectId(340, id);
    return filer->filerStatus();
}

Status Group::dxfInFields(DxfFiler* filer)
{
    filer->atSubclassData(L"AcDbGroup");
    // Ids gather in a local list that replaces the old members after the loop, so reading into a
    // filled group does not add to it.
    ObjectIdArray ids;
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 300: description_ = v.asText(); break;
        case 70: anonymous_ = v.asInt() != 0; break;
        case 71: selectable_ = v.asInt() != 0; break;
        case 340:
            if (!v.asId().isNull())
                ids.push_back(v.asId());
            break;
        default: break;
        }
    }
    assertWriteEnabled();
    entities_ = std::move(ids);
    return filer->filerStatus();
}

} // namespace cad
