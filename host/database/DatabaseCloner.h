#pragma once

#include "host/database/Database.h"

namespace cad {

class SymbolTableRecord;

// Deep clone from one database into another (or the same one): the objects
// and what they own are cloned; the symbol-table records, blocks and
// named-dictionary entries they point to are mapped to the destination's
// records of the same name (or key), or cloned into it when it lacks them.
// Anonymous blocks are always cloned, under new names.
class CAD_API DatabaseCloner {
public:
    DatabaseCloner(Database& source, Database& destination, IdMapping& idMap, DuplicateRecordCloning drc);

    // Clones the objects under the owner (entities into a block, objects
    // into a dictionary) and everything they need.
    Status clone(const ObjectIdArray& ids, ObjectId ownerId);
    // Translates the clones' references and reads their fields; registers
    // the applications of their extended data in the destination.
    Status translate();

private:
    // Maps (or clones) what pending clones point to; false when nothing new came.
    bool resolvePending();
    void resolve(ObjectId id);
    void resolveRecord(ObjectId id, const SymbolTableRecord* record);
    void resolveDictionaryEntry(ObjectId id, const DbObject* obj);
    ObjectId destinationTable(const DbObject* sourceTable) const;
    void cloneOwned(const DbObject* original, DbObject* clone, const FilerItems& items);

    Database& source_;
    Database& dest_;
    IdMapping& idMap_;
    DuplicateRecordCloning drc_;
    std::vector<std::pair<ObjectId, std::wstring>> renames_;
};

} // namespace cad
