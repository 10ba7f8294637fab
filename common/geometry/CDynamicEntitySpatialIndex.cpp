/*
 * Finds the entities that meet a rectangle in two stages: the grid supplies candidate indices into
 * m_entities, and a test of each entity then decides. Create lays out the grid and enters the
 * entities already held, and AddEntity extends list and grid together. The entities are held as
 * plain pointers, so they must stay valid while queries run.
 */
#include "common/geometry/CDynamicEntitySpatialIndex.h"

#include "common/geometry/SpatialGrid.h"
#include "host/database/Entity.h"
#include "host/geometry/Extents3d.h"


CDynamicEntitySpatialIndex::CDynamicEntitySpatialIndex() = default;

CDynamicEntitySpatialIndex::CDynamicEntitySpatialIndex(const CDynamicEntitySpatialIndex& other) = default;

CDynamicEntitySpatialIndex& CDynamicEntitySpatialIndex::operator=(const CDynamicEntitySpatialIndex& other) = default;

CDynamicEntitySpatialIndex::~CDynamicEntitySpatialIndex() = default;

void CDynamicEntitySpatialIndex::Create(double minX, double minY, double maxX, double maxY, double side)
{
    m_grid->setRectangle(minX, minY, maxX, maxY);
    m_grid->allocate(side);
    for (std::size_t i = 0; i < m_entities.size(); ++i)
        m_grid->addEntity(m_entities[i], static_cast<int>(i), false);
}

void CDynamicEntitySpatialIndex::AddEntity(cad::Entity* entity)
{
    // The entity is appended first, so that size - 1 is its own index, the number the grid hands
    // back.
    m_entities.push_back(entity);
    m_grid->addEntity(entity, static_cast<int>(m_entities.size() - 1), false);
}

void CDynamicEntitySpatialIndex::GetEntitiesInRectangle(double minX, double minY, double maxX, double maxY,
                                                        std::vector<cad::Entity*>& out) const
{
    std::vector<int> candidates;
    m_grid->collectInRange(minX, minY, maxX, maxY, candidates);
    for (const int i : candidates) {
        cad::Entity* entity = m_entities[static_cast<std::size_t>(i)];
        // Sharing a grid range does not prove a meeting, hence this test. Hits are appended; out
        // is not cleared.
        if (SpatialGrid::entityMeets(entity, minX, minY, maxX, maxY, 1e-7))
            out.push_back(entity);
    }
}

void CDynamicEntitySpatialIndex::GetEntitiesInExtent(const cad::Extents3d& extents,
                                                     std::vector<cad::Entity*>& out) const
{
    GetEntitiesInRectangle(extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y,
                           out);
}

void CDynamicEntitySpatialIndex::Release()
{
    // m_entities is kept, so a later Create enters the same entities again.
    m_grid->release();
}
