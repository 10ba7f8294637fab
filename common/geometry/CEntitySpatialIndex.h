#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/geometry/SpatialGridHandle.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point2d.h"

#include <set>
#include <string>
#include <vector>

namespace cad {
class Entity;
} // namespace cad

// A uniform grid over the extents of drawing entities given by id, so that
// the entities in or near a rectangle are found without testing every one.
// Entities are opened for read only, so those on locked layers are indexed
// too. An entity sits in every cell its box covers; a query tests each
// candidate's extents once. A creation computes each entity's extents once.
class VRELCOMMONLIB_API CEntitySpatialIndex {
public:
    CEntitySpatialIndex();
    // A copy has a grid of its own.
    CEntitySpatialIndex(const CEntitySpatialIndex& other);
    CEntitySpatialIndex& operator=(const CEntitySpatialIndex& other);
    virtual ~CEntitySpatialIndex();

    // Cells holding about perCell entities on average. Without ids the
    // model-space entities on the layers given now or earlier are indexed;
    // ids of an earlier creation are kept. False when there is nothing to index.
    bool CreateByBlockCount(const cad::ObjectIdArray& ids, int perCell);
    bool CreateByBlockCount(const std::vector<std::wstring>& layers, int perCell);
    bool CreateByBlockSide(const std::vector<std::wstring>& layers, double side);

    // The ids whose extents meet the rectangle (corners in any order) within
    // the tolerance, in the order the cells give them.
    void GetEntitiesInRectangle(const cad::Point2d& p1, const cad::Point2d& p2, cad::ObjectIdArray& out) const;
    // The same entities by their places in the ids the index was made of.
    void GetIndicesInRectangle(const cad::Point2d& p1, const cad::Point2d& p2, std::vector<int>& out) const;
    void GetEntitiesByPoint(const cad::Point2d& pt, double radius, cad::ObjectIdArray& out) const;
    // The ids of the 3 by 3 cells around pt's cell, without a geometric test.
    void GetBlockEntities(const cad::Point2d& pt, cad::ObjectIdArray& out) const;
    // The overlap tolerance of the rectangle queries (1e-5 by default).
    void SetTol(double tol);
    // For entities that stay as they are while the index is used: the
    // queries test the extents taken at creation instead of computing each
    // candidate's again (false by default).
    void SetEntitiesFixed(bool fixed);
    // The extents the creation took of the entity at that place of the ids;
    // false when it took none (an invisible entity, or none computed).
    bool GetKeptExtents(int index, cad::Extents3d& extents) const;
    // Records a rectangle; every creation takes its own from the entities.
    void SetExtent(double minX, double minY, double maxX, double maxY);
    void SetExtent(const cad::Extents3d& extents);
    void ReleaseSpatialBlock();

private:
    bool Initial(const std::vector<std::wstring>& layers);
    // Each visible entity's extents, taken once for the grid and its cells.
    void TakeExtents();
    bool Meets(int index, const cad::Point2d& p1, const cad::Point2d& p2) const;
    void GetAllSpatialIndexEntities();
    void CreateSpatialBlockBySide(double side);
    void CreateSpatialBlockByCount(int perCell);
    void GetBlockOfPoint(const cad::Point2d& pt, int& row, int& col) const;
    void AppendEntIdToArray(const std::vector<int>& indices, cad::ObjectIdArray& out) const;

    std::set<std::wstring> m_layerNames;
    cad::ObjectIdArray m_ids;
    SpatialGridHandle m_grid;
    // By place in m_ids; an empty box where none was taken.
    std::vector<cad::Extents3d> m_boxes;
    std::vector<bool> m_hasBox;
    bool m_bFixed = false;
    bool m_bExtentGiven = false;
    double m_dMargin = 5.0;
    double m_dTol = 1e-5;
};
