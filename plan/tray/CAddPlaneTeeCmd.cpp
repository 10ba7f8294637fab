/*
 * Makes tees from the selected runs, one elevation at a time. The selection is split into groups
 * by elevation, all groups are checked, and then each is handed to CBridgeLinkUtil.
 */
#include "plan/tray/CAddPlaneTeeCmd.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/tray/OstrelBridge.h"
#include "plan/tray/CBridgeLinkUtil.h"

CAddPlaneTeeCmd::~CAddPlaneTeeCmd() = default;

// A tee for each elevation of the selection, which must hold two or three
// runs at every elevation.
void CAddPlaneTeeCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择标高相同的两段线槽: ", ids, OstrelBridge::desc()) || ids.empty())
        return;
    std::vector<cad::ObjectIdArray> groups;
    CBridgeLinkUtil::GroupByElevation(ids, groups);
    // Checked for the whole selection before anything is drawn: with three runs at one elevation
    // and four at another, neither gets a tee.
    if (!CBridgeLinkUtil::CheckGroupSizes(groups, 3)) {
        CRefusalUtil::ShowBox(L"线槽个数不匹配，无法生成三通",
                              L"no tee was made: an elevation of the selection holds not two or three runs");
        return;
    }
    const std::wstring strLayer = CBridgeLinkUtil::GetBridgeLayerName();
    for (const cad::ObjectIdArray& group : groups) {
        cad::ObjectIdArray pieces;
        CBridgeLinkUtil::AddTee(group, pieces, strLayer.c_str(), CBridgeLinkUtil::GetShowWidth());
    }
}
