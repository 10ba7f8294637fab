/*
 * Wraps an entity edit in a document lock, write access and the module's resources, and supplies
 * the label scale.
 */
#include "appcommon/CDoubleClickEditFrame.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "host/database/Entity.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ResourceScope.h"

void CDoubleClickEditFrame::Run(cad::Entity* pEnt, const std::function<void()>& edit)
{
    auto& docs = cad::DocumentManager::instance();
    cad::Document* doc = docs.curDocument();
    const bool locked = docs.lockDocument(doc) == cad::Status::ok;
    if (pEnt->upgradeOpen() == cad::Status::ok) {
        cad::ResourceScope resources(cad::thisModuleResources());
        edit();
    }
    // Closed whether or not the edit ran, so callers must not count on it being open afterwards.
    pEnt->close();
    if (locked)
        docs.unlockDocument(doc);
}

int CDoubleClickEditFrame::LabelScale()
{
    int scale = 100;
    // Set again on failure, in case the call changed the value.
    if (!CDwgScaleUtil::GetCurDwgLabelScale(scale))
        scale = 100;
    return scale;
}
