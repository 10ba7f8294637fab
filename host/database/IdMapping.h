#pragma once

#include "host/base/ObjectId.h"
#include "host/filer/FilerItem.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace cad {

class Database;
class DbObject;

// What a deep clone does with symbol-table records and dictionary entries
// that already exist in the destination.
enum class DuplicateRecordCloning { notApplicable, ignore, replace, xrefMangleName, mangleName };

enum class DeepCloneType { notApplicable, explode, copy, insert, wblock, xrefBind, symbolTableMerge, objects };

struct CAD_API IdPair {
    ObjectId key;
    ObjectId value;
    bool isCloned = false;
    bool isPrimary = false;
    bool isOwnerXlated = true;
};

// The map from original ids to their clones built by a deep clone.
class CAD_API IdMapping {
public:
    IdMapping() = default;
    IdMapping(const IdMapping&) = delete;
    IdMapping& operator=(const IdMapping&) = delete;

    // Looks up pair.key; fills the pair and answers true when it is mapped.
    bool compute(IdPair& pair) const;
    void assign(const IdPair& pair);
    bool change(const IdPair& pair);
    bool del(ObjectId key);
    std::size_t size() const { return pairs_.size(); }
    // The pairs in the order they were made.
    std::vector<IdPair> pairs() const;
    ObjectId lookup(ObjectId key) const;

    Database* destDb() const { return destDb_; }
    void setDestDb(Database* db) { destDb_ = db; }
    Database* origDb() const { return origDb_; }
    void setOrigDb(Database* db) { origDb_ = db; }
    DuplicateRecordCloning duplicateRecordCloning() const { return drc_; }
    void setDuplicateRecordCloning(DuplicateRecordCloning drc) { drc_ = drc; }
    DeepCloneType deepCloneContext() const { return context_; }
    void setDeepCloneContext(DeepCloneType t) { context_ = t; }

    // Host internals: the filed fields of each clone, read into it once every
    // id of the clone is translated.
    void setPendingFields(DbObject* clone, FilerItems items);
    std::vector<std::pair<DbObject*, FilerItems>> takePendingFields();

private:
    std::map<ObjectId, IdPair> pairs_;
    std::vector<ObjectId> order_;
    std::vector<std::pair<DbObject*, FilerItems>> pending_;
    Database* destDb_ = nullptr;
    Database* origDb_ = nullptr;
    DuplicateRecordCloning drc_ = DuplicateRecordCloning::ignore;
    DeepCloneType context_ = DeepCloneType::copy;
};

} // namespace cad
