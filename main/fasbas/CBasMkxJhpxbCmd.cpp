#include "main/fasbas/CBasMkxJhpxbCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/fasbas/CBasJhpxbTable.h"
#include "main/fasbas/CBasWiringPlanUtil.h"

#include "appcommon/CCommonUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CLayerUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/MessageBox.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

CBasMkxJhpxbCmd::CBasMkxJhpxbCmd() = default;

CBasMkxJhpxbCmd::~CBasMkxJhpxbCmd() = default;

void CBasMkxJhpxbCmd::Execute()
{
    int nInfoScale = 1, nLabelScale = 1;
    cad::ObjectId controllerId;
    if (!CBasDeviceUtil::PromptController(nInfoScale, nLabelScale, controllerId))
        return;
    CDevice controller;
    OstrelDeviceCollection::GetFirstDevice(controllerId, controller);
    if (!CBasDeviceUtil::IsController(controller)) {
        cad::printToCommandLine(L"\n选择的实体不是模块箱/PLC.");
        return;
    }
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    if (CBasWiringPlanUtil::GetLinkRows(controller, model.GetDevices()).empty()) {
        cad::printToCommandLine(L"\n模块箱的连接关系不存在!");
        return;
    }
    std::vector<CBasModuleType> types;
    if (!CBasWiringPlanUtil::GetModuleNumbers(controllerId, types)) {
        cad::printToCommandLine(L"\n模块箱未配置模块信息!");
        return;
    }
    if (!CTopologyMapUtil::LoadTopology()) {
        cad::printToCommandLine(L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.");
        return;
    }
    cad::Point3d ptInsert;
    if (!CCommonUtil::GetPoint(L"\n选择表格插入点:", ptInsert))
        return;
    CLayerUtil::CreateIfNotExist(CBasWiringPlanUtil::kLayer, 7, cad::workingDatabase());
    const double dHeight = 1.0 * nLabelScale;
    CDevice badDevice;
    CDatabasePen pen;
    if (!CBasJhpxbTable(model, CTopologyMap::GetInstance())
             .Draw(controller, CBasWiringPlanUtil::GetConfigText(types, false), dHeight, ptInsert, pen, badDevice)) {
        cad::MessageBox::show(CBasDeviceUtil::InterfaceErrorText(badDevice));
        return;
    }
    pen.Post();
}
