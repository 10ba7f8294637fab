/*
 * Draws a line from a merged table to each source. Both ends are found on the tables' outlines,
 * which are temporary polylines owned here by smart pointers. A source without an outline or a
 * nearest point is skipped, while a merged table without one ends the whole step.
 */
#include "main/tables/CMergeTableLines.h"

#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"

#include <memory>
#include <optional>

namespace {

constexpr int kConnectionLayerColor = 7;

std::unique_ptr<cad::Polyline> MergeTableOutline(const cad::ObjectId& id)
{
    cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
    // The unique_ptr takes over the new polyline; a table that does not open gives a null one,
    // which callers test.
    return std::unique_ptr<cad::Polyline>(table ? table->CreateBoundaryPoly() : nullptr);
}

std::optional<cad::Point3d> ClosestOnOutline(const cad::Polyline& outline, const cad::Point3d& pt)
{
    cad::Point3d closest;
    if (outline.getClosestPointTo(pt, closest, false) != cad::Status::ok)
        return std::nullopt;
    return closest;
}

} // namespace

void CMergeTableLines::DrawConnectionLines(const cad::ObjectId& tableId, const cad::ObjectIdArray& sourceIds)
{
    const std::unique_ptr<cad::Polyline> outline = MergeTableOutline(tableId);
    if (!outline)
        return;
    cad::Extents3d extents;
    if (outline->getGeomExtents(extents) != cad::Status::ok)
        return;
    const cad::Point3d ptMiddle = CLineUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
    CLayerUtil::Add(kLayer, kConnectionLayerColor, cad::workingDatabase());
    // Set on each run, so a layer that already exists is switched to not plotting as well.
    CLayerUtil::SetIsPlottable(kLayer, false);
    for (const cad::ObjectId& sourceId : sourceIds) {
        const std::unique_ptr<cad::Polyline> sourceOutline = MergeTableOutline(sourceId);
        if (!sourceOutline)
            continue;
        // The source end is fixed first and the table end follows from it. For a merged table from
        // (0,0) to (100,100) the middle is (50,50); a source from (200,0) to (300,100) gives
        // (200,50), and the line starts at (100,50).
        const std::optional<cad::Point3d> ptSource = ClosestOnOutline(*sourceOutline, ptMiddle);
        if (!ptSource)
            continue;
        if (const std::optional<cad::Point3d> ptTable = ClosestOnOutline(*outline, *ptSource))
            CLineUtil::Add(*ptTable, *ptSource, kLayer);
    }
}
