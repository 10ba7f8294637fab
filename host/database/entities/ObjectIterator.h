#pragma once

#include "host/base/ObjectId.h"
#include "host/base/Status.h"

#include <vector>

namespace cad {

class Entity;

// Walks the objects an entity owns (the attributes of a block reference):
// first those in the database by id, erased ones skipped, then those still
// held in memory by an owner that is not in a database yet. The list is
// taken when the iterator is made.
class CAD_API ObjectIterator {
public:
    ObjectIterator(ObjectIdArray ids, std::vector<Entity*> inMemory = {});

    void start(bool atEnd = false);
    bool done() const { return pos_ < 0 || pos_ >= count(); }
    void step(bool backwards = false, bool skipErased = true);
    // Null for an object held in memory.
    ObjectId objectId() const;
    // The object held in memory, or null for one in the database (open it by id).
    Entity* entity() const;
    bool seek(ObjectId id);
    bool seek(const Entity* entity);

private:
    long count() const { return static_cast<long>(ids_.size() + inMemory_.size()); }
    bool skippable(long pos) const;

    ObjectIdArray ids_;
    std::vector<Entity*> inMemory_;
    long pos_ = 0;
};

} // namespace cad
