#include "plan/tray/CAddPlaneCrossCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "entities/tray/OstrelBridge.h"
#include "plan/tray/CBridgeLinkUtil.h"

CAddPlaneCrossCmd::~CAddPlaneCrossCmd() = default;

// A cross for each elevation of the selection; an elevation with one run
// or more than four is passed over.
void CAddPlaneCrossCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择线槽:", ids, OstrelBridge::desc()))
        return;
    std::vector<cad::ObjectIdArray> groups;
    CBridgeLinkUtil::GroupByElevation(ids, groups);
    const std::wstring strLayer = CBridgeLinkUtil::GetBridgeLayerName();
    for (const cad::ObjectIdArray& group : groups) {
        cad::ObjectIdArray pieces;
        CBridgeLinkUtil::AddCross(group, pieces, strLayer.c_str(), CBridgeLinkUtil::GetShowWidth());
    }
}
