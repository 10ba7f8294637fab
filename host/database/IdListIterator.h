#pragma once

#include "host/base/ObjectId.h"
#include "host/base/Status.h"

namespace cad {

// Walks a list of object ids taken when the iterator is made, forward or
// backward, skipping erased ones on request. The table and block iterators
// build on it.
class CAD_API IdListIterator {
public:
    void start(bool atBeginning = true, bool skipErased = true);
    bool done() const { return pos_ < 0 || pos_ >= static_cast<long>(ids_.size()); }
    void step(bool forward = true, bool skipErased = true);
    Status seek(ObjectId id);

protected:
    IdListIterator(ObjectIdArray ids, bool atBeginning, bool skipErased);

    // The id at the position; null when done.
    ObjectId currentId() const { return done() ? ObjectId() : ids_[static_cast<std::size_t>(pos_)]; }
    // invalidIndex when done.
    Status currentId(ObjectId& id) const;

private:
    void skip(bool forward, bool skipErased);

    ObjectIdArray ids_;
    long pos_ = 0;
};

} // namespace cad
