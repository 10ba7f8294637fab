#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/geometry/SpatialGridHandle.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Entity;
} // namespace cad

// The entity index over entity pointers that need not be in a database.
// The entities are not owned; the caller keeps them alive (and open) for
// the index's life.
class VRELCOMMONLIB_API CEntityPointerSpatialIndex {
public:
    CEntityPointerSpatialIndex();
    CEntityPointerSpatialIndex(const CEntityPointerSpatialIndex& other);
    CEntityPointerSpatialIndex& operator=(const CEntityPointerSpatialIndex& other);
    virtual ~CEntityPointerSpatialIndex();

    // Over the union of the entities' extents widened by 5.0, about perCell
    // entities per cell; always true.
    bool CreateByBlockCount(const std::vector<cad::Entity*>& entities, int perCell);
    // Indices, ascending, of the entities whose extents meet the rectangle
    // (corners in any order, tolerance 1e-7).
    void GetEntitiesInRectangle(const cad::Point2d& p1, const cad::Point2d& p2, cad::IntArray& indices) const;
    void GetEntitiesInRectangle(const cad::Point2d& p1, const cad::Point2d& p2, std::vector<cad::Entity*>& out) const;
    void GetEntitiesByPoint(const cad::Point2d& pt, double radius, std::vector<cad::Entity*>& out) const;
    // The entities of the 3 by 3 cells around pt's cell.
    void GetBlockEntities(const cad::Point2d& pt, std::vector<cad::Entity*>& out) const;
    void ReleaseSpatialBlock();

private:
    void AppendEntToArray(const std::vector<int>& indices, std::vector<cad::Entity*>& out) const;

    std::vector<cad::Entity*> m_entities;
    SpatialGridHandle m_grid;
    double m_dMargin = 5.0;
};
