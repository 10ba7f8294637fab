#pragma once

#include "host/database/Database.h"
#include "host/database/ObjectId.h"

namespace cad {

class SymbolTableRecord;

// Walks the records of a symbol table in their order. The set of records is
// taken when the iterator is made.
class CAD_API SymbolTableIterator {
public:
    SymbolTableIterator(ObjectIdArray ids, bool atBeginning, bool skipErased);

    void start(bool atBeginning = true, bool skipErased = true);
    bool done() const { return pos_ < 0 || pos_ >= static_cast<long>(ids_.size()); }
    void step(bool forward = true, bool skipErased = true);
    ObjectId getRecordId() const { return done() ? ObjectId() : ids_[static_cast<std::size_t>(pos_)]; }
    Status getRecordId(ObjectId& id) const;
    template <class R> Status getRecord(R*& record, OpenMode mode = OpenMode::forRead, bool openErased = false) const
    {
        return done() ? Status::invalidIndex : openObject(record, getRecordId(), mode, openErased);
    }
    Status seek(ObjectId id);

private:
    void skip(bool forward, bool skipErased);

    ObjectIdArray ids_;
    long pos_ = 0;
};

} // namespace cad
