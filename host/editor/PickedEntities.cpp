/*
 * Holds one shared list of picked entities, with ids_ giving the order and known_ rejecting
 * duplicates, so both must change together.
 */
#include "host/editor/PickedEntities.h"

namespace cad {

PickedEntities& PickedEntities::instance()
{
    static PickedEntities picked;
    return picked;
}

void PickedEntities::add(const ObjectIdArray& ids)
{
    for (const ObjectId& id : ids)
        if (!id.isNull() && known_.insert(id).second)
            ids_.push_back(id);
}

void PickedEntities::remove(const ObjectIdArray& ids)
{
    for (const ObjectId& id : ids)
        if (known_.erase(id) > 0)
            std::erase(ids_, id);
}

void PickedEntities::clear()
{
    ids_.clear();
    known_.clear();
}

PickedEntities::Scope::Scope() { ++instance().owners_; }

PickedEntities::Scope::~Scope()
{
    PickedEntities& picked = instance();
    // Inner scopes only lower the count; the picks are cleared when the outermost one ends.
    if (--picked.owners_ == 0)
        picked.clear();
}

} // namespace cad
