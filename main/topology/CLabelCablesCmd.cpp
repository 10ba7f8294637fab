/*
 * Labels a picked tray, cable path or lead symbol with the number of cables on its edge nearest
 * the pick. Execute loads the topology, finds the picked entity in it and converts the pick point
 * to topology units; CountCablesOnNearestEdge then chooses the edge and makes the label text. An
 * empty label means that one of these steps gave nothing, and then nothing is drawn.
 */
#include "main/topology/CLabelCablesCmd.h"

#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDimUtility.h"
#include "appcommon/CLayerManager.h"
#include "appcommon/RunCommand.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/tray/OstrelBridge.h"

#include "host/database/Entity.h"
#include "host/database/Database.h"
#include "host/geometry/LineSeg3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <vector>

CLabelCablesCmd::CLabelCablesCmd() = default;

CLabelCablesCmd::~CLabelCablesCmd() = default;

std::optional<std::wstring> CLabelCablesCmd::CountCablesOnNearestEdge(const CTopologyMap& topology, int entity,
    const cad::Point3d& point)
{
    std::vector<int> edges;
    std::vector<cad::LineSeg3d> segments;
    topology.GetEntityEdges(entity, edges, segments);
    int nearest = -1;
    double nearestDistance = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // edges and segments run in parallel, so an index names the same edge in both. The
        // distance goes to the segment's midpoint: for a segment from (0,0) to (10,0) and a pick
        // at (2,4) it is 5, measured to (5,0). On a tie the earlier edge stays.
        const double distance = segments[i].midPoint().distanceTo(point);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = edges[i];
            nearestDistance = distance;
        }
    }
    if (nearest < 0) {
        CRefusalUtil::Print(L"\n在拓扑关系中未找到距离给定点最近的边.", L"no cables were labelled: no route passes near the point");
        return std::nullopt;
    }
    std::vector<std::wstring> keys;
    topology.GetLinkKeysOfEdge(nearest, keys);
    cad::print(L"\n该条边上通过的电缆数量为: %d", static_cast<int>(keys.size()));
    for (const std::wstring& key : keys)
        cad::print(L"\n%s", key.c_str());
    // An edge without cables gives the label "0", which differs from no label at all. The keys go
    // to the command line only.
    return cad::format(L"%d", static_cast<int>(keys.size()));
}

void CLabelCablesCmd::Execute()
{
    // The topology has to be loaded before the prompt, as the entity lookup and the point
    // conversion below both depend on it.
    if (!CTopologyMapUtil::LoadTopology()) {
        CRefusalUtil::Print(L"\n加载拓扑关系失败, 不能获得实体上经过的线缆信息.",
                            L"no cables were labelled: the drawing's routes could not be loaded");
        return;
    }
    CTopologyMap& topology = CTopologyMap::GetInstance();
    cad::Entity* picked = nullptr;
    cad::Point3d pickPoint;
    std::optional<std::wstring> label;
    if (CSelectUtil::PromptSelectEntity(L"\n选择要标注的实体:", picked,
            {OstrelBridge::desc(), OstrelCablePath::desc(), OstrelLeadSymbol::desc()}, pickPoint, false)) {
        int entity = -1;
        // Drawing index 0 is used both here and for ToTopologyPoint, so the pick point lands in
        // the same frame as the entity's edges.
        if (!topology.FindEntity(0, picked->objectId().handle(), entity))
            CRefusalUtil::Print(L"\n在拓扑关系中未找到选择的实体.", L"no cables were labelled: the routes do not hold the entity picked");
        else
            label = CountCablesOnNearestEdge(topology, entity, topology.ToTopologyPoint(0, pickPoint));
        // The picked entity comes back open and is closed whether or not the topology holds it.
        picked->close();
    }
    if (!label)
        return;
    const CLayerInfo layer = CLayerManager::GetInstance()->GetLayerInfo(L"标注", true, cad::workingDatabase());
    CDimUtility::AddLineWithTexts({*label}, layer.m_strLayerName.c_str());
}

void RunLabelCables() { RunCommand<CLabelCablesCmd>(); }
