/*
 * Keeps the objects in order in a vector and their ids in a hash set for quick lookup; each change
 * must touch both.
 */
#include "host/editor/SelectionSet.h"

#include <algorithm>

namespace cad {

ObjectId SelectionSet::name(int index) const
{
    return index >= 0 && index < length() ? items_[index].id : ObjectId();
}

bool SelectionSet::nameX(int index, SelectedObject& out) const
{
    if (index < 0 || index >= length())
        return false;
    out = items_[index];
    return true;
}

bool SelectionSet::add(const SelectedObject& object)
{
    // The insert doubles as the duplicate test. On a repeat the first entry keeps its method,
    // marker and pick point.
    if (object.id.isNull() || !members_.insert(object.id).second)
        return false;
    items_.push_back(object);
    return true;
}

bool SelectionSet::remove(ObjectId id)
{
    if (members_.erase(id) == 0)
        return false;
    // The id was in members_, so the search can't end at end(), which erase would not accept.
    items_.erase(std::find_if(items_.begin(), items_.end(), [&](const auto& o) { return o.id == id; }));
    return true;
}

bool SelectionSet::contains(ObjectId id) const { return members_.count(id) > 0; }

ObjectIdArray SelectionSet::ids() const
{
    ObjectIdArray out;
    for (const auto& o : items_)
        out.push_back(o.id);
    return out;
}

} // namespace cad
