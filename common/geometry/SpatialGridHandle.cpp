/*
 * Gives each handle its own grid; assignment copies into the existing one.
 */
#include "common/geometry/SpatialGridHandle.h"

#include "common/geometry/SpatialGrid.h"

SpatialGridHandle::SpatialGridHandle() : grid_(std::make_unique<SpatialGrid>()) {}

SpatialGridHandle::SpatialGridHandle(const SpatialGridHandle& other)
    : grid_(std::make_unique<SpatialGrid>(*other.grid_))
{
}

SpatialGridHandle& SpatialGridHandle::operator=(const SpatialGridHandle& other)
{
    if (this != &other)
        *grid_ = *other.grid_;
    return *this;
}

// Defined here because unique_ptr needs the complete SpatialGrid to delete it.
SpatialGridHandle::~SpatialGridHandle() = default;
