/*
 * Collects conversion rows in a modal dialog, then has the user pick tables, and passes every
 * table that opens for write to CUnitTransformUtil::Transform with the same rows. Cancelling the
 * dialog or the selection ends the command before a table is opened.
 */
#include "main/tables/CUnitTransformCmd.h"

#include "main/tables/CUnitTransformDlg.h"
#include "main/tables/CUnitTransformUtil.h"

#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/ObjectGuard.h"
#include "host/ui/ResourceScope.h"

CUnitTransformCmd::CUnitTransformCmd() = default;

CUnitTransformCmd::~CUnitTransformCmd() = default;

void CUnitTransformCmd::Execute()
{
    std::vector<CUnitTransformItem> items;
    {
        // The scope ends with this block, before the selection prompt; items is declared outside
        // it so that the rows outlive the dialog.
        cad::ResourceScope resources(cad::thisModuleResources());
        CUnitTransformDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        dialog.GetItems(items);
    }
    cad::ObjectIdArray tableIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择要修改单位的表格:", tableIds, OstrelDwgTable::desc()))
        return;
    for (const cad::ObjectId& id : tableIds) {
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forWrite);
        if (table)
            CUnitTransformUtil::Transform(table.object(), items);
    }
}
