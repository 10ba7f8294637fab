#pragma once

#include "host/database/Database.h"
#include "host/database/Entity.h"

namespace cad {

// Walks the entities of a block table record in their drawing order. The
// list is taken when the iterator is made.
class CAD_API BlockTableRecordIterator {
public:
    BlockTableRecordIterator(ObjectIdArray ids, bool atBeginning, bool skipErased);

    void start(bool atBeginning = true, bool skipErased = true);
    bool done() const { return pos_ < 0 || pos_ >= static_cast<long>(ids_.size()); }
    void step(bool forward = true, bool skipErased = true);
    ObjectId getEntityId() const { return done() ? ObjectId() : ids_[static_cast<std::size_t>(pos_)]; }
    Status getEntityId(ObjectId& id) const;
    Status getEntity(Entity*& entity, OpenMode mode = OpenMode::forRead, bool openErased = false) const;
    Status seek(ObjectId id);

private:
    void skip(bool forward, bool skipErased);

    ObjectIdArray ids_;
    long pos_ = 0;
};

} // namespace cad
