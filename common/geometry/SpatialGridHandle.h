#pragma once

#include <memory>

class SpatialGrid;

// The grid a spatial index owns, kept out of the index's header. A copy has
// a grid of its own with the same rectangle and buckets, so an index copies
// member by member.
class SpatialGridHandle {
public:
    SpatialGridHandle();
    SpatialGridHandle(const SpatialGridHandle& other);
    SpatialGridHandle& operator=(const SpatialGridHandle& other);
    ~SpatialGridHandle();

    SpatialGrid& operator*() const { return *grid_; }
    SpatialGrid* operator->() const { return grid_.get(); }

private:
    std::unique_ptr<SpatialGrid> grid_;
};
