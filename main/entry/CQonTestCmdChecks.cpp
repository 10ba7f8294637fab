// The developers' checks of CQonTestCmd, which no command runs.
#include "main/entry/CQonTestCmd.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"
#include "host/graphics/DrawingRenderer.h"

#include <algorithm>

namespace mainmodule {

namespace {
constexpr const wchar_t* kQonBranchLayer = L"测试图层";
constexpr const wchar_t* kQonConnectionLayer = L"aaaa";
constexpr double kLeadLength = 20.0;
constexpr double kLabelHeight = 3.5;
constexpr double kLabelWidthFactor = 0.7;
// Distance of the labels from the trunk and of the upper label from its branch.
constexpr double kLabelGap = 1.0;

// Shared by both drawing checks, so they ask with the same prompt and accept block references
// alone.
bool SelectBlockReferences(cad::ObjectIdArray& ids)
{
    return CSelectUtil::PromptSelectEnts(L"\n选择块参照集合:", ids, cad::BlockReference::desc());
}
}  // namespace

// Computes the two extents independently, so a caller can compare them.
void CQonTestCmd::GetModelSpaceExtents(cad::Extents3d& summed, cad::Extents3d& block)
{
    cad::Database* database = cad::workingDatabase();
    // Starts from empty extents, so nothing the caller had in summed is counted; it stays empty
    // when no entity contributes.
    summed = cad::Extents3d();
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, database)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d own;
        // An entity that cannot be opened or has no extents is left out of the sum instead of
        // ending it.
        if (entity && entity->getGeomExtents(own) == cad::Status::ok)
            summed.addExt(own);
    }
    block = database ? cad::DrawingRenderer::blockExtents(database->modelSpaceId()) : cad::Extents3d();
}

// Two passes over the references: the first finds the trunk's height, the second draws branches
// and labels. With the start at (0, 0) and one reference at (50, 30), the lead runs to (20, 0),
// the trunk from (20, 0) to (20, 30) and the branch from (20, 30) to (50, 30).
bool CQonTestCmd::DrawBranchLines()
{
    cad::ObjectIdArray ids;
    cad::Point3d start;
    // The point is asked for only after references were chosen.
    if (!SelectBlockReferences(ids) || !CGetPointUtil::GetPoint(L"\n指定起始点:", start))
        return false;
    cad::Database* database = cad::workingDatabase();
    if (database == nullptr)
        return false;
    // The layer is added first, as all that follows is drawn on it.
    CLayerUtil::Add(kQonBranchLayer, 7, database);
    const cad::Point3d trunkX = start + cad::Vector3d(kLeadLength, 0, 0);
    CLineUtil::Add(start, trunkX, kQonBranchLayer, database);
    // Both limits begin at the start point's height, so the trunk reaches the lead even when all
    // references lie above or below it.
    double low = start.y, high = start.y;
    for (const cad::ObjectId& id : ids) {
        const cad::Point3d insert = CBlockUtil::GetInsertPoint(id);
        low = std::min(low, insert.y);
        high = std::max(high, insert.y);
    }
    CLineUtil::Add(cad::Point3d(trunkX.x, low, start.z), cad::Point3d(trunkX.x, high, start.z), kQonBranchLayer,
                   database);
    for (const cad::ObjectId& id : ids) {
        const cad::Point3d insert = CBlockUtil::GetInsertPoint(id);
        const cad::Point2d from(trunkX.x, insert.y);
        // Branches are built from 2D points, so an insertion point's elevation is dropped.
        CPolylineUtil::Add(cad::Point2dArray{from, insert.convert2d()}, 0.0, kQonBranchLayer, database);
        const cad::Point3d label(from.x + kLabelGap, insert.y, start.z);
        CTextUtil::Add(label + cad::Vector3d(0, kLabelGap, 0), L"aaaaaa", kLabelHeight, kLabelWidthFactor,
                       database->textstyle(), 0.0, kQonBranchLayer, database);
        // Lowered by the gap plus the text height to clear the branch: for a branch at y = 30 this
        // label is placed at 25.5 and the upper one at 31.
        CTextUtil::Add(label - cad::Vector3d(0, kLabelGap + kLabelHeight, 0), L"bbbb", kLabelHeight,
                       kLabelWidthFactor, database->textstyle(), 0.0, kQonBranchLayer, database);
    }
    return true;
}

cad::ObjectId CQonTestCmd::DrawConnectionLine()
{
    cad::ObjectIdArray ids;
    if (!SelectBlockReferences(ids))
        return cad::ObjectId();
    if (ids.size() < 2) {
        CRefusalUtil::Print(L"\n至少需要选择两个块参照.", L"no connection line was drawn: fewer than two block references chosen");
        return cad::ObjectId();
    }
    cad::Database* database = cad::workingDatabase();
    CLayerUtil::Add(kQonConnectionLayer, 7, database);
    // Only the first two ids count, in the order the selection gave them; further references are
    // ignored.
    return CLineUtil::Add(CBlockUtil::GetInsertPoint(ids[0]), CBlockUtil::GetInsertPoint(ids[1]), kQonConnectionLayer,
                          database);
}

} // namespace mainmodule
