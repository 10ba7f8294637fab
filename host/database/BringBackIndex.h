#pragma once

#include "host/base/ObjectId.h"

#include <unordered_set>
#include <utility>

namespace cad {

struct ObjectStub;

// What UndoHistory::canBringBack answers for every object at once, taken
// when made: a caller asking about many objects looks each up instead of
// scanning the kept states each time. Changes recorded after it was made
// are not seen.
class BringBackIndex {
public:
    explicit BringBackIndex(std::unordered_set<const ObjectStub*> kept) : kept_(std::move(kept)) {}
    bool canBringBack(ObjectId id) const { return !id.isNull() && kept_.count(id.stub()) > 0; }

private:
    std::unordered_set<const ObjectStub*> kept_;
};

} // namespace cad
