#include "plan/tray/CAddPlaneElbowCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "entities/tray/OstrelBridge.h"
#include "plan/tray/CBridgeLinkUtil.h"

CAddPlaneElbowCmd::~CAddPlaneElbowCmd() = default;

// Joins the two selected runs of each elevation with an elbow.
void CAddPlaneElbowCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择标高相同的两段线槽: ", ids, OstrelBridge::desc()) || ids.empty())
        return;
    CBridgeLinkUtil::AddElbows(ids, CBridgeLinkUtil::GetBridgeLayerName().c_str(), CBridgeLinkUtil::GetShowWidth());
}
