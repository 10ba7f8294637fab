#pragma once

#include "host/database/Database.h"
#include "host/database/IdListIterator.h"

namespace cad {

class SymbolTableRecord;

// Walks the records of a symbol table in their order. The set of records is
// taken when the iterator is made.
class CAD_API SymbolTableIterator : public IdListIterator {
public:
    SymbolTableIterator(ObjectIdArray ids, bool atBeginning, bool skipErased)
        : IdListIterator(std::move(ids), atBeginning, skipErased)
    {
    }

    ObjectId getRecordId() const { return currentId(); }
    Status getRecordId(ObjectId& id) const { return currentId(id); }
    template <class R> Status getRecord(R*& record, OpenMode mode = OpenMode::forRead, bool openErased = false) const
    {
        return done() ? Status::invalidIndex : openObject(record, getRecordId(), mode, openErased);
    }
};

} // namespace cad
