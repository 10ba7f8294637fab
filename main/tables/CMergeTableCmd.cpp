#include "main/tables/CMergeTableCmd.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMergeTableDlg.h"
#include "main/tables/CMergeTableRows.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/ui/ResourceScope.h"

#include <memory>
#include <optional>

namespace {

constexpr int kConnectionLayerColor = 7;

std::unique_ptr<cad::Polyline> MergeTableOutline(const cad::ObjectId& id)
{
    cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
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

CMergeTableCmd::CMergeTableCmd() = default;

CMergeTableCmd::~CMergeTableCmd() = default;

void CMergeTableCmd::Execute()
{
    ItemSortMode sortMode = ItemSortMode::asSettings;
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        CMergeTableDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        sortMode = dialog.GetSortMode();
    }
    cad::ObjectIdArray selectedIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择要合并的表格:", selectedIds, OstrelDwgTable::desc()))
        return;

    CMergeTableRows rows;
    cad::ObjectIdArray sourceIds;
    std::vector<std::wstring> sourceHandles;
    std::wstring strName;
    std::wstring strLayer;
    for (const cad::ObjectId& id : selectedIds) {
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        if (!table)
            continue;
        if (sourceIds.empty()) {
            strName = table->GetName();
            strLayer = table->layer();
        }
        sourceIds.push_back(id);
        sourceHandles.push_back(CEntityUtil::GetHandleString(id));
        rows.AddTable(table.object());
    }
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n拾取表格插入点:", ptInsert))
        return;
    const cad::ObjectId tableId = rows.CreateTable(sortMode, strName, strLayer, ptInsert);
    if (tableId.isNull())
        return;
    CDrawTableUtil::SetSubTableHandles(tableId, sourceHandles);
    DrawConnectionLines(tableId, sourceIds);
}

void CMergeTableCmd::DrawConnectionLines(const cad::ObjectId& tableId, const cad::ObjectIdArray& sourceIds)
{
    const std::unique_ptr<cad::Polyline> outline = MergeTableOutline(tableId);
    if (!outline)
        return;
    cad::Extents3d extents;
    if (outline->getGeomExtents(extents) != cad::Status::ok)
        return;
    const cad::Point3d ptMiddle = CLineUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
    CLayerUtil::Add(kConnectionLayer, kConnectionLayerColor, cad::workingDatabase());
    CLayerUtil::SetIsPlottable(kConnectionLayer, false);
    for (const cad::ObjectId& sourceId : sourceIds) {
        const std::unique_ptr<cad::Polyline> sourceOutline = MergeTableOutline(sourceId);
        if (!sourceOutline)
            continue;
        const std::optional<cad::Point3d> ptSource = ClosestOnOutline(*sourceOutline, ptMiddle);
        if (!ptSource)
            continue;
        if (const std::optional<cad::Point3d> ptTable = ClosestOnOutline(*outline, *ptSource))
            CLineUtil::Add(*ptTable, *ptSource, kConnectionLayer);
    }
}
