/*
 * Runs one position over two lists laid end to end, ids first and in-memory entities after. With 3
 * ids and 2 entities, positions 0 to 2 are ids and 3 to 4 entities. Stepping may leave the
 * position at -1 or at the count, so both accessors check done() first.
 */
#include "host/database/entities/ObjectIterator.h"

#include <algorithm>

namespace cad {

ObjectIterator::ObjectIterator(ObjectIdArray ids, std::vector<Entity*> inMemory)
    : ids_(std::move(ids)), inMemory_(std::move(inMemory))
{
    start();
}

bool ObjectIterator::skippable(long pos) const
{
    return pos < static_cast<long>(ids_.size()) && ids_[static_cast<std::size_t>(pos)].isErased();
}

void ObjectIterator::start(bool atEnd)
{
    pos_ = atEnd ? count() - 1 : 0;
    // With atEnd the search runs backwards, so erased ids at either end are passed over; if all
    // are erased, the walk starts out done.
    while (!done() && skippable(pos_))
        pos_ += atEnd ? -1 : 1;
}

void ObjectIterator::step(bool backwards, bool skipErased)
{
    do {
        pos_ += backwards ? -1 : 1;
    } while (skipErased && !done() && skippable(pos_));
}

ObjectId ObjectIterator::objectId() const
{
    return !done() && pos_ < static_cast<long>(ids_.size()) ? ids_[static_cast<std::size_t>(pos_)] : ObjectId();
}

Entity* ObjectIterator::entity() const
{
    const long memoryPos = pos_ - static_cast<long>(ids_.size());
    return !done() && memoryPos >= 0 ? inMemory_[static_cast<std::size_t>(memoryPos)] : nullptr;
}

bool ObjectIterator::seek(ObjectId id)
{
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    // A refused seek leaves the position where it was. Erased ids are found too.
    if (id.isNull() || it == ids_.end())
        return false;
    pos_ = static_cast<long>(it - ids_.begin());
    return true;
}

bool ObjectIterator::seek(const Entity* entity)
{
    const auto it = std::find(inMemory_.begin(), inMemory_.end(), entity);
    if (!entity || it == inMemory_.end())
        return false;
    pos_ = static_cast<long>(ids_.size()) + static_cast<long>(it - inMemory_.begin());
    return true;
}

} // namespace cad
