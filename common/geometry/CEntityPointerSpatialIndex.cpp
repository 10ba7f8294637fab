/*
 * Answers which entities lie near a place without testing the whole list. Creation copies the
 * pointers, spreads them over a grid and sizes the cells from the entity count. The queries get
 * places in that list from the grid and turn them back into pointers, so list and grid must come
 * from the same creation.
 */
#include "common/geometry/CEntityPointerSpatialIndex.h"

#include "common/geometry/SpatialGrid.h"
#include "host/database/Entity.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>
#include <cmath>

using cad::Point2d;

CEntityPointerSpatialIndex::CEntityPointerSpatialIndex() = default;

CEntityPointerSpatialIndex::CEntityPointerSpatialIndex(const CEntityPointerSpatialIndex& other) = default;

CEntityPointerSpatialIndex& CEntityPointerSpatialIndex::operator=(const CEntityPointerSpatialIndex& other) = default;

CEntityPointerSpatialIndex::~CEntityPointerSpatialIndex() = default;

bool CEntityPointerSpatialIndex::CreateByBlockCount(const std::vector<cad::Entity*>& entities, int perCell)
{
    m_entities = entities;
    m_grid->reset();
    cad::Extents3d all;
    // An entity without extents adds nothing to the union but keeps its place in the list, because
    // the grid stores positions.
    for (const cad::Entity* entity : m_entities) {
        cad::Extents3d box;
        if (entity->getGeomExtents(box) == cad::Status::ok)
            all.addExt(box);
    }
    m_grid->setRectangle(all.minPoint().x - m_dMargin, all.minPoint().y - m_dMargin, all.maxPoint().x + m_dMargin,
                         all.maxPoint().y + m_dMargin);
    // perCell must not be 0. The floor of 1 serves lists shorter than perCell. With 250 entities,
    // perCell 10 and a 1000 by 1000 rectangle, 25 cells are wanted and the side is sqrt(1000000 /
    // 25) = 200.
    const int wanted = std::max(static_cast<int>(m_entities.size()) / perCell, 1);
    m_grid->allocate(std::sqrt(m_grid->height() * m_grid->width() / wanted));
    for (std::size_t i = 0; i < m_entities.size(); ++i)
        m_grid->addEntity(m_entities[i], static_cast<int>(i), true);
    return true;
}

void CEntityPointerSpatialIndex::GetEntitiesInRectangle(const Point2d& p1, const Point2d& p2,
                                                        cad::IntArray& indices) const
{
    indices.clear();
    std::vector<int> candidates;
    m_grid->collectInRange(p1.x, p1.y, p2.x, p2.y, candidates);
    // Sharing a cell does not yet mean touching the rectangle, hence the test of the extents.
    for (const int i : candidates)
        if (SpatialGrid::entityMeets(m_entities[static_cast<std::size_t>(i)], p1.x, p1.y, p2.x, p2.y, 1e-7))
            indices.push_back(i);
    std::sort(indices.begin(), indices.end());
}

void CEntityPointerSpatialIndex::GetEntitiesInRectangle(const Point2d& p1, const Point2d& p2,
                                                        std::vector<cad::Entity*>& out) const
{
    out.clear();
    cad::IntArray indices;
    GetEntitiesInRectangle(p1, p2, indices);
    AppendEntToArray(indices, out);
}

void CEntityPointerSpatialIndex::GetEntitiesByPoint(const Point2d& pt, double radius,
                                                    std::vector<cad::Entity*>& out) const
{
    // The search area is a square, not a circle: for radius 2 an entity touching only its corner,
    // about 2.83 away, is returned too.
    GetEntitiesInRectangle(Point2d(pt.x - radius, pt.y - radius), Point2d(pt.x + radius, pt.y + radius), out);
}

void CEntityPointerSpatialIndex::GetBlockEntities(const Point2d& pt, std::vector<cad::Entity*>& out) const
{
    out.clear();
    int row = 0;
    int col = 0;
    m_grid->cellOf(pt.x, pt.y, row, col);
    std::vector<int> indices;
    m_grid->collectNeighbourhood(row, col, indices);
    AppendEntToArray(indices, out);
}

void CEntityPointerSpatialIndex::AppendEntToArray(const std::vector<int>& indices,
                                                  std::vector<cad::Entity*>& out) const
{
    for (const int i : indices)
        out.push_back(m_entities[static_cast<std::size_t>(i)]);
}

void CEntityPointerSpatialIndex::ReleaseSpatialBlock()
{
    m_grid->release();
}
