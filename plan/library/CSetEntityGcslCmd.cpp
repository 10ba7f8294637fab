/*
 * Lets the user pick an entity, edits its quantity lines in a dialog and writes them back on OK.
 * The lines are read from and stored with the entity through CGcslXDataUtil. The picked entity
 * stays open while the dialog runs and is closed at the end on either outcome.
 */
#include "plan/library/CSetEntityGcslCmd.h"

#include "plan/library/CBlkGcslDlg.h"
#include "plan/shell/PlanCommandEntry.h"

#include "appcommon/CGcslXDataUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/entities/BlockReference.h"
#include "host/ui/ResourceScope.h"

#include <vector>

CSetEntityGcslCmd::CSetEntityGcslCmd() = default;

CSetEntityGcslCmd::~CSetEntityGcslCmd() = default;

CGcslItem CSetEntityGcslCmd::DefaultItem(const cad::Entity* pEnt)
{
    CGcslItem item;
    // The cast gives null for an entity that is not a block reference, which selects the fixed
    // name.
    const auto* pBlkRef = cad::BlockReference::cast(pEnt);
    item.m_strName = pBlkRef ? CBlockUtil::GetBlkDefName(pBlkRef) : L"设备名称";
    item.m_strUnit = L"个";
    item.m_dQuantity = 1.0;
    item.m_strSubSystemName = L"PDS";
    item.m_strMaterialType = L"设备";
    return item;
}

void CSetEntityGcslCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n请选择待写入工程数量的实体", pEnt, nullptr))
        return;
    const CGcslItem defaultItem = DefaultItem(pEnt);
    std::vector<CGcslItem> items;
    // An entity without readable lines starts with the default one; it is stored only if the user
    // confirms.
    if (!CGcslXDataUtil::GetGcslItems(pEnt, items))
        items = {defaultItem};
    {
        // The block limits the module's resources to the life of the dialog, which must be
        // constructed after them.
        cad::ResourceScope resources(cad::thisModuleResources());
        CBlkGcslDlg dialog;
        dialog.SetItems(items);
        // Passed even when the entity already has lines, separately from the list being edited.
        dialog.SetDefaultItem(defaultItem);
        if (dialog.doModal() == cad::Dialog::kOk) {
            dialog.GetItems(items);
            CGcslXDataUtil::SetGcslItems(pEnt, items);
        }
    }
    pEnt->close();
}

void RunSetEntityGcsl() { RunPlanCommand<CSetEntityGcslCmd>(); }
