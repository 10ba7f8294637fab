/*
 * Picks one entity and passes its id to a modal dialog, which does the removal.
 */
#include "common/commands/CDeleteXDataCmd.h"

#include "common/commands/CDeleteXDataDlg.h"
#include "common/drawing/CSelectUtil.h"
#include "host/database/Entity.h"
#include "host/ui/ResourceScope.h"

void CDeleteXDataCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择要删除扩展数据的实体:", pEnt, cad::Entity::desc(), false))
        return;
    const cad::ObjectId id = pEnt->objectId();
    // The id is read first, then the entity is closed, because the dialog opens it again by id.
    pEnt->close();
    cad::ResourceScope resources(cad::thisModuleResources());
    CDeleteXDataDlg dialog;
    dialog.SetEntityId(id);
    dialog.doModal();
}
