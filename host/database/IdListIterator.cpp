/*
 * Moves a signed position over a fixed list of ids; running off either end, to -1 or to the size,
 * is what done() reports.
 */
#include "host/database/IdListIterator.h"

#include <algorithm>

namespace cad {

IdListIterator::IdListIterator(ObjectIdArray ids, bool atBeginning, bool skipErased) : ids_(std::move(ids))
{
    start(atBeginning, skipErased);
}

void IdListIterator::skip(bool forward, bool skipErased)
{
    // done() is tested before the index is used, since skipping may run off the list.
    while (skipErased && !done() && ids_[static_cast<std::size_t>(pos_)].isErased())
        pos_ += forward ? 1 : -1;
}

void IdListIterator::start(bool atBeginning, bool skipErased)
{
    // An empty list started backward gives -1, which is done at once.
    pos_ = atBeginning ? 0 : static_cast<long>(ids_.size()) - 1;
    skip(atBeginning, skipErased);
}

void IdListIterator::step(bool forward, bool skipErased)
{
    if (done())
        return;
    pos_ += forward ? 1 : -1;
    skip(forward, skipErased);
}

Status IdListIterator::currentId(ObjectId& id) const
{
    if (done())
        return Status::invalidIndex;
    id = currentId();
    return Status::ok;
}

Status IdListIterator::seek(ObjectId id)
{
    auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it == ids_.end())
        return Status::keyNotFound;
    // An erased id can be sought too; a failed seek keeps the position.
    pos_ = static_cast<long>(it - ids_.begin());
    return Status::ok;
}

} // namespace cad
