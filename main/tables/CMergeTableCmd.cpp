/*
 * Merges tables picked in the current drawing into a new one. The sort mode is asked first, then
 * the tables and the insertion point; cancelling any of these ends the command before anything is
 * drawn. Rows are gathered table by table in selection order, and the new table is then given its
 * sources' handles and the lines to them.
 */
#include "main/tables/CMergeTableCmd.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMergeTableDlg.h"
#include "main/tables/CMergeTableLines.h"
#include "main/tables/CMergeTableRows.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/ObjectGuard.h"
#include "host/ui/ResourceScope.h"

CMergeTableCmd::CMergeTableCmd() = default;

CMergeTableCmd::~CMergeTableCmd() = default;

void CMergeTableCmd::Execute()
{
    ItemSortMode sortMode = ItemSortMode::asSettings;
    {
        // The block ends the resource scope, and the dialog with it, before the prompts in the
        // drawing begin.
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
        // The name and layer come from the first table that opens, which need not be the first one
        // selected. Tables that do not open are left out of the ids and handles too.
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
    // Without a merged table there is nothing to hold the handles or to start the lines from.
    if (tableId.isNull())
        return;
    CDrawTableUtil::SetSubTableHandles(tableId, sourceHandles);
    DrawConnectionLines(tableId, sourceIds);
}

void CMergeTableCmd::DrawConnectionLines(const cad::ObjectId& tableId, const cad::ObjectIdArray& sourceIds)
{
    CMergeTableLines::DrawConnectionLines(tableId, sourceIds);
}
