/*
 * Opens the entity at the iterator's current position, or answers invalidIndex once the walk is
 * done.
 */
#include "host/database/BlockTableRecordIterator.h"

namespace cad {

Status BlockTableRecordIterator::getEntity(Entity*& entity, OpenMode mode, bool openErased) const
{
    entity = nullptr;
    if (done())
        return Status::invalidIndex;
    return openObject(entity, getEntityId(), mode, openErased);
}

} // namespace cad
