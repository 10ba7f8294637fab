#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/geometry/SpatialGridHandle.h"

#include <vector>

namespace cad {
class Entity;
class Extents3d;
} // namespace cad

// An entity index over a fixed rectangle that grows entity by entity. The
// entities are not owned.
class VRELCOMMONLIB_API CDynamicEntitySpatialIndex {
public:
    CDynamicEntitySpatialIndex();
    CDynamicEntitySpatialIndex(const CDynamicEntitySpatialIndex& other);
    CDynamicEntitySpatialIndex& operator=(const CDynamicEntitySpatialIndex& other);
    virtual ~CDynamicEntitySpatialIndex();

    // The rectangle as given (no margin) with cells of the side. On an index
    // that has a grid, the grid is made anew and the entities added so far
    // are put into it.
    void Create(double minX, double minY, double maxX, double maxY, double side);
    // Puts the entity into every cell its extents cover.
    void AddEntity(cad::Entity* entity);
    // Appends (out is not emptied) the entities whose extents meet the
    // rectangle within 1e-7.
    void GetEntitiesInRectangle(double minX, double minY, double maxX, double maxY,
                                std::vector<cad::Entity*>& out) const;
    void GetEntitiesInExtent(const cad::Extents3d& extents, std::vector<cad::Entity*>& out) const;
    void Release();

private:
    std::vector<cad::Entity*> m_entities;
    SpatialGridHandle m_grid;
};
