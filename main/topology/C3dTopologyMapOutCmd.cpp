/*
 * Builds the topology of the current drawing and draws it there or in a new drawing. The graph
 * stays in the CTopologyMap singleton, so it is still at hand after the current document has
 * changed.
 */
#include "main/topology/C3dTopologyMapOutCmd.h"

#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CCommonUtil.h"
#include "appcommon/RunCommand.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/database/Database.h"

C3dTopologyMapOutCmd::C3dTopologyMapOutCmd() = default;

C3dTopologyMapOutCmd::~C3dTopologyMapOutCmd() = default;

void C3dTopologyMapOutCmd::Execute()
{
    // The build reports its own failure; whatever the map holds is drawn.
    CCommonUtil::LockCurrentDocument();
    CTopologyMapUtil::CreateTopology();
    // Released before the question, so the document is not locked while the user answers and a new
    // one may be opened.
    CCommonUtil::UnlockCurrentDocument();
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    bool inThisDrawing = true;
    if (!CGetInputUtil::GetYesNo(L"\n是否在当前图形中绘制拓扑关系", true, inThisDrawing))
        return;
    if (!inThisDrawing)
        CCommonUtil::NewDocument();
    // Locks again, because the current document may now be the new one.
    CCommonUtil::LockCurrentDocument();
    cad::Database* database = cad::workingDatabase();
    CLayerUtil::CreateIfNotExist(kLayer, kLayerColour, database);
    CDatabasePen pen;
    // Without a working database a null text style id is passed.
    topology.DrawGraph(pen, kLayer, inThisDrawing, database ? database->textstyle() : cad::ObjectId());
    pen.Post();
    topology.PrintGraphCounts();
    CCommonUtil::UnlockCurrentDocument();
}

void Run3dTopologyMap() { RunCommand<C3dTopologyMapOutCmd>(); }
