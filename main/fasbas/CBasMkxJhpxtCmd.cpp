/*
 * Draws the diagrams of the controllers found in the working drawing. The topology is built first,
 * RouteHops adds the routes to it, Read turns them into records, and CBasJhpxtDrawing draws those
 * from a picked point. A failed topology or an unreadable controller ends the command, while
 * failed hop lengths are merely reported.
 */
#include "main/fasbas/CBasMkxJhpxtCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/fasbas/CBasJhpxtDrawing.h"
#include "main/fasbas/CBasJhpxtReader.h"

#include "appcommon/CCommonUtil.h"
#include "appcommon/CErrorDescUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

CBasMkxJhpxtCmd::CBasMkxJhpxtCmd() = default;

CBasMkxJhpxtCmd::~CBasMkxJhpxtCmd() = default;

void CBasMkxJhpxtCmd::Execute()
{
    int nInfoScale = 1;
    std::vector<CDevice> controllers;
    double dHeight = 0.0;
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    if (!CBasDeviceUtil::GetDrawingControllers(nInfoScale, model, controllers, dHeight))
        return;
    std::vector<std::wstring> reportLines;
    if (!CTopologyMapUtil::CreateTopology()) {
        reportLines.push_back(L"创建拓扑关系失败, 不能获取输出控制器和终端设备之间的线缆长度");
        CErrorDescUtil::SaveAndOpenReport(reportLines, L"计算广播连接线缆长度.txt");
        CRefusalUtil::Report(L"nothing was drawn: the drawing's routes could not be built");
        return;
    }
    CTopologyMap& topology = CTopologyMap::GetInstance();
    const CBasJhpxtReader reader(model);
    // Must come before Read, which looks up the routes stored here; the freshly built topology has
    // none for these links.
    reader.RouteHops(controllers, topology);
    std::vector<CBasJhpxtController> records;
    std::wstring message;
    if (!reader.Read(controllers, topology, records, reportLines, message)) {
        CRefusalUtil::ShowBox(message, L"nothing was drawn: a module box is not configured or a link has no cables");
        return;
    }
    // Missing lengths don't stop the command: the report opens and the drawing goes on.
    if (!reportLines.empty())
        CErrorDescUtil::SaveAndOpenReport(reportLines, L"计算连接线缆长度.txt");
    CLayerUtil::CreateIfNotExist(CBasJhpxtDrawing::kLayer, 7, cad::workingDatabase());
    cad::Point3d ptOrigin;
    // The layer has been created by now, so cancelling here leaves it in the drawing without any
    // diagram.
    if (!CCommonUtil::GetPoint(L"\n指定系统图的插入点:", ptOrigin))
        return;
    CDatabasePen pen;
    CBasJhpxtDrawing(pen, dHeight, nInfoScale, CBasDeviceUtil::GetCommModuleName()).DrawAll(records, ptOrigin);
    pen.Post();
}
