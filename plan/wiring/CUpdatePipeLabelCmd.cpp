/*
 * Brings selected conduit labels up to date with the conduits they point to. Execute obtains the
 * drawing scale and the selection, then passes them to UpdateLabels, which can also be called
 * without prompts. For each label the conduit is found through the handle in the label's extended
 * data, and a newly built item replaces what the label showed.
 */
#include "plan/wiring/CUpdatePipeLabelCmd.h"

#include "plan/device/CDevicePlacementUtil.h"
#include "plan/wiring/CPipeLabelUtil.h"

#include "appcommon/CWcDimensionXDataUtil.h"
#include "appcommon/CWiringSpatialIndex.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelWcDimension.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"

#include <vector>

void CUpdatePipeLabelCmd::Execute()
{
    int nInfoScale = 1;
    int nLabelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(nInfoScale, nLabelScale))
        return;
    // The selection filter takes just wire-count dimension entities, the class UpdateLabels opens
    // the ids as.
    cad::ObjectIdArray labelIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择要更新的标注实体:", labelIds, OstrelWcDimension::desc()))
        return;
    UpdateLabels(labelIds, nInfoScale);
}

void CUpdatePipeLabelCmd::UpdateLabels(const cad::ObjectIdArray& labelIds, int nInfoScale)
{
    // One index for all labels: the ends of every conduit are looked up in
    // it instead of in the whole model space.
    const CWiringSpatialIndex index(cad::workingDatabase());
    const std::wstring strApp = CWcDimensionXDataUtil::GetAppName();
    for (const cad::ObjectId& labelId : labelIds) {
        cad::ObjectGuard<OstrelWcDimension> label(labelId, cad::OpenMode::forWrite);
        cad::Handle pipeHandle;
        // A label that cannot be opened, or that carries no conduit handle, is skipped and the
        // loop goes on with the next.
        if (!label || !CXDataUtil::GetEntityHandle(label.object(), strApp.c_str(), pipeHandle))
            continue;
        cad::ObjectGuard<OstrelCablePath> pipe(CDwgDatabaseUtil::HandleToObjectId(pipeHandle, cad::workingDatabase()),
                                               cad::OpenMode::forRead);
        if (!pipe)
            continue;
        // The label gets one item in the first list and none in the second; its length is updated
        // after that.
        label->SetDimensionItems({CPipeLabelUtil::BuildItem(pipe.object(), nInfoScale, &index)}, {});
        label->UpdateLength();
    }
}
