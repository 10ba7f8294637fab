/*
 * Indexes drawing entities by id in a uniform grid and answers rectangle, point and neighbourhood
 * queries from it. A creation settles the ids, takes their extents, sets the grid's rectangle from
 * the union and only then allocates the cells and fills them. The id list, the boxes and the box
 * flags run in parallel, and the grid holds places in them. Queries fetch candidate places from
 * the grid, test them where needed and map them back to ids.
 */
#include "common/geometry/CEntitySpatialIndex.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/SpatialGrid.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/ui/ProgressMeter.h"

#include "host/geometry/Extents3d.h"

#include <algorithm>
#include <cmath>

using cad::Point2d;

CEntitySpatialIndex::CEntitySpatialIndex() = default;

CEntitySpatialIndex::CEntitySpatialIndex(const CEntitySpatialIndex& other) = default;

CEntitySpatialIndex& CEntitySpatialIndex::operator=(const CEntitySpatialIndex& other) = default;

CEntitySpatialIndex::~CEntitySpatialIndex() = default;

bool CEntitySpatialIndex::CreateByBlockCount(const cad::ObjectIdArray& ids, int perCell)
{
    // An empty list also replaces earlier ids, and Initial then collects entities by the layer
    // names remembered so far.
    m_ids = ids;
    if (!Initial({}))
        return false;
    CreateSpatialBlockByCount(perCell);
    return true;
}

bool CEntitySpatialIndex::CreateByBlockCount(const std::vector<std::wstring>& layers, int perCell)
{
    if (!Initial(layers))
        return false;
    CreateSpatialBlockByCount(perCell);
    return true;
}

bool CEntitySpatialIndex::CreateByBlockSide(const std::vector<std::wstring>& layers, double side)
{
    if (!Initial(layers))
        return false;
    CreateSpatialBlockBySide(side);
    return true;
}

bool CEntitySpatialIndex::Initial(const std::vector<std::wstring>& layers)
{
    // The grid is emptied first, because its cells hold places in the previous id list.
    m_grid->reset();
    m_bExtentGiven = false;
    m_dMargin = 5.0;
    if (m_ids.empty()) {
        // Layer names add up over creations. They are read only while there are no ids, so a later
        // call with other layers works on the ids already held.
        m_layerNames.insert(layers.begin(), layers.end());
        GetAllSpatialIndexEntities();
        if (m_ids.empty())
            return false;
    }
    TakeExtents();
    cad::Extents3d extents;
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_hasBox[i])
            extents.addExt(m_boxes[i]);
    // The margin keeps the rectangle from having no width or height when the entities form a
    // single point or an axis-parallel line; the cell side is computed from its area.
    m_grid->setRectangle(extents.minPoint().x - m_dMargin, extents.minPoint().y - m_dMargin,
                         extents.maxPoint().x + m_dMargin, extents.maxPoint().y + m_dMargin);
    return true;
}

void CEntitySpatialIndex::TakeExtents()
{
    // Both lists get one slot per id, so an entity that cannot be opened, is invisible or has no
    // extents still leaves the places of the others unchanged.
    m_boxes.assign(m_ids.size(), cad::Extents3d());
    m_hasBox.assign(m_ids.size(), false);
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        cad::ObjectGuard<cad::Entity> entity(m_ids[i], cad::OpenMode::forRead);
        // The order matters: the entity is used only after the guard is found to hold one, and
        // extents are computed only for visible entities.
        m_hasBox[i] = entity && entity->visibility() == cad::Visibility::visible &&
                      entity->getGeomExtents(m_boxes[i]) == cad::Status::ok;
    }
}

void CEntitySpatialIndex::GetAllSpatialIndexEntities()
{
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && m_layerNames.count(entity->layer()) != 0)
            m_ids.push_back(id);
    }
}

void CEntitySpatialIndex::CreateSpatialBlockBySide(double side)
{
    // The rectangle must be set by now, which Initial does before either creation path gets here.
    m_grid->allocate(side);
    cad::ProgressMeter::start(L"创建实体空间索引", 0, 100);
    // Not 0 here, since Initial refuses an empty id list; the percentage below divides by it.
    const std::size_t count = m_ids.size();
    int shown = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const cad::Extents3d& box = m_boxes[i];
        if (m_hasBox[i])
            m_grid->addBox(box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y, static_cast<int>(i));
        // Counted after the entity, so the last one shows 100 %.
        const int pos = static_cast<int>(100 * (i + 1) / count);
        // The meter moves only when the whole percentage grows, so at most 100 times. With 250
        // entities the first two give 0, and the third gives 300 / 250 = 1.
        if (pos > shown) {
            shown = pos;
            cad::ProgressMeter::setPos(pos);
        }
    }
    cad::ProgressMeter::stop();
}

void CEntitySpatialIndex::CreateSpatialBlockByCount(int perCell)
{
    // Ids without a box count as well, and perCell must not be 0. With 5000 ids, perCell 20 and a
    // rectangle of 500 by 200, 250 cells are wanted, so the side is sqrt(100000 / 250) = 20.
    const int wanted = std::max(static_cast<int>(m_ids.size()) / perCell, 1);
    CreateSpatialBlockBySide(std::sqrt(m_grid->height() * m_grid->width() / wanted));
}

void CEntitySpatialIndex::GetBlockOfPoint(const Point2d& pt, int& row, int& col) const
{
    m_grid->cellOf(pt.x, pt.y, row, col);
}

void CEntitySpatialIndex::AppendEntIdToArray(const std::vector<int>& indices, cad::ObjectIdArray& out) const
{
    // Adds to what out holds; the callers empty it first.
    for (const int i : indices)
        out.push_back(m_ids[static_cast<std::size_t>(i)]);
}

void CEntitySpatialIndex::GetEntitiesInRectangle(const Point2d& p1, const Point2d& p2, cad::ObjectIdArray& out) const
{
    std::vector<int> indices;
    GetIndicesInRectangle(p1, p2, indices);
    out.clear();
    AppendEntIdToArray(indices, out);
}

void CEntitySpatialIndex::GetIndicesInRectangle(const Point2d& p1, const Point2d& p2, std::vector<int>& out) const
{
    out.clear();
    std::vector<int> candidates;
    m_grid->collectInRange(p1.x, p1.y, p2.x, p2.y, candidates);
    // The entities are read in index order, which follows the drawing's
    // memory, and listed in candidate order.
    std::vector<int> byIndex = candidates;
    std::sort(byIndex.begin(), byIndex.end());
    std::vector<int> passing;
    for (const int i : byIndex)
        if (Meets(i, p1, p2))
            passing.push_back(i);
    // The passing places were gathered in ascending order, as the binary search requires.
    // Candidates 7, 2, 5 are tested as 2, 5, 7; if 5 fails, the result is 7, 2.
    for (const int i : candidates)
        if (std::binary_search(passing.begin(), passing.end(), i))
            out.push_back(i);
}

bool CEntitySpatialIndex::Meets(int index, const Point2d& p1, const Point2d& p2) const
{
    const auto i = static_cast<std::size_t>(index);
    // Fixed entities are judged by the kept box without being opened. Otherwise the extents are
    // computed afresh, but the candidates still come from the cells filled at creation.
    if (m_bFixed)
        return m_hasBox[i] && SpatialGrid::boxMeets(m_boxes[i], p1.x, p1.y, p2.x, p2.y, m_dTol);
    cad::ObjectGuard<cad::Entity> entity(m_ids[i], cad::OpenMode::forRead);
    return entity && SpatialGrid::entityMeets(entity.object(), p1.x, p1.y, p2.x, p2.y, m_dTol);
}

void CEntitySpatialIndex::GetEntitiesByPoint(const Point2d& pt, double radius, cad::ObjectIdArray& out) const
{
    GetEntitiesInRectangle(Point2d(pt.x - radius, pt.y - radius), Point2d(pt.x + radius, pt.y + radius), out);
}

void CEntitySpatialIndex::GetBlockEntities(const Point2d& pt, cad::ObjectIdArray& out) const
{
    out.clear();
    int row = 0;
    int col = 0;
    GetBlockOfPoint(pt, row, col);
    std::vector<int> indices;
    m_grid->collectNeighbourhood(row, col, indices);
    AppendEntIdToArray(indices, out);
}

void CEntitySpatialIndex::SetTol(double tol)
{
    m_dTol = tol;
}

void CEntitySpatialIndex::SetEntitiesFixed(bool fixed)
{
    m_bFixed = fixed;
}

bool CEntitySpatialIndex::GetKeptExtents(int index, cad::Extents3d& extents) const
{
    // On false the caller's extents stay as they were. After a release the flags are empty, so the
    // answer is false for any index.
    if (index < 0 || static_cast<std::size_t>(index) >= m_hasBox.size() || !m_hasBox[static_cast<std::size_t>(index)])
        return false;
    extents = m_boxes[static_cast<std::size_t>(index)];
    return true;
}

void CEntitySpatialIndex::SetExtent(double minX, double minY, double maxX, double maxY)
{
    m_grid->setRectangle(minX - m_dMargin, minY - m_dMargin, maxX + m_dMargin, maxY + m_dMargin);
    m_bExtentGiven = true;
}

void CEntitySpatialIndex::SetExtent(const cad::Extents3d& extents)
{
    SetExtent(extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y);
}

void CEntitySpatialIndex::ReleaseSpatialBlock()
{
    // The ids and layer names stay, so a later creation by layers reuses those ids. Clearing alone
    // would keep the vectors' capacity, hence the shrinking.
    m_grid->release();
    m_boxes.clear();
    m_boxes.shrink_to_fit();
    m_hasBox.clear();
    m_hasBox.shrink_to_fit();
}
