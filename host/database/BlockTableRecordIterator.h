#pragma once

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/IdListIterator.h"

namespace cad {

// Walks the entities of a block table record in their drawing order. The
// list is taken when the iterator is made.
class CAD_API BlockTableRecordIterator : public IdListIterator {
public:
    BlockTableRecordIterator(ObjectIdArray ids, bool atBeginning, bool skipErased)
        : IdListIterator(std::move(ids), atBeginning, skipErased)
    {
    }

    ObjectId getEntityId() const { return currentId(); }
    Status getEntityId(ObjectId& id) const { return currentId(id); }
    Status getEntity(Entity*& entity, OpenMode mode = OpenMode::forRead, bool openErased = false) const;
};

} // namespace cad
