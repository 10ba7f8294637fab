#pragma once

#include "host/base/ObjectId.h"

#include <utility>
#include <vector>

namespace cad {

class Entity;

// Walks the vertices a polyline owns, in order: their ids (null for a
// polyline not yet in a database) and the vertex objects, which the walker
// does not open; open them by id to use them in a database.
class CAD_API VertexIterator {
public:
    using Item = std::pair<ObjectId, Entity*>;

    explicit VertexIterator(std::vector<Item> items) : items_(std::move(items)) {}

    void start(bool atEnd = false) { pos_ = atEnd ? static_cast<long>(items_.size()) - 1 : 0; }
    bool done() const { return pos_ < 0 || pos_ >= static_cast<long>(items_.size()); }
    void step(bool backwards = false) { pos_ += backwards ? -1 : 1; }
    ObjectId objectId() const { return done() ? ObjectId() : items_[pos_].first; }
    Entity* entity() const { return done() ? nullptr : items_[pos_].second; }
    // Moves to the vertex with this id; false (and done) when there is none.
    bool seek(ObjectId id);
    std::size_t count() const { return items_.size(); }

private:
    std::vector<Item> items_;
    long pos_ = 0;
};

} // namespace cad
