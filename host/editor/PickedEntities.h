#pragma once

#include "host/CadApi.h"
#include "host/base/ObjectId.h"

#include <unordered_set>

namespace cad {

// The entities the person picked at the prompts of the work running now (a
// command, a double-click editor, or a side panel's handler between
// commands): a drawing window highlights them until that work ends. The
// prompts that let the person pick (entity picks, "Select objects:") add to
// it; the outermost owner (a Scope) ends them.
class CAD_API PickedEntities {
public:
    static PickedEntities& instance();

    // Adds entities (each once).
    void add(const ObjectIdArray& ids);
    // Takes entities off again (a pick again on the spot gives up the last).
    void remove(const ObjectIdArray& ids);
    const ObjectIdArray& ids() const { return ids_; }

    // Work whose picks stay highlighted while it runs; nested scopes share
    // the picks of the outermost.
    class CAD_API Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    PickedEntities() = default;
    void clear();

    ObjectIdArray ids_;
    std::unordered_set<ObjectId> known_;
    int owners_ = 0;
};

} // namespace cad
