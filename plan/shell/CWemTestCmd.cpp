/*
 * Lets the user pick bridges and links, has each export its 3D faces, then erases the original.
 */
#include "plan/shell/CWemTestCmd.h"

#include "common/drawing/CSelectUtil.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelLink.h"

#include "host/database/ObjectGuard.h"

void CWemTestCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择绘制的线槽/连接件", ids, {OstrelBridge::desc(), OstrelLink::desc()}))
        return;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        // An entity that cannot be opened for writing is left as it is, and the loop goes on with
        // the next.
        if (entity.openStatus() != cad::Status::ok)
            continue;
        if (const OstrelBridge* pBridge = OstrelBridge::cast(entity.object()))
            pBridge->Export3DFace();
        else if (const OstrelLink* pLink = OstrelLink::cast(entity.object()))
            pLink->Export3DFace();
        entity->erase();
    }
}
