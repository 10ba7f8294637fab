/*
 * Draws the wiring plan table for one picked controller. The checks, the topology and the module
 * types all come before the table is built, and each step that fails ends the command with nothing
 * posted. CBasJhpxbTable fills the pen from the station model and the topology, and the pen is
 * posted at the very end.
 */
#include "main/fasbas/CBasMkxJhpxbCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/fasbas/CBasJhpxbTable.h"
#include "main/fasbas/CBasWiringPlanUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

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
        CRefusalUtil::Print(L"\n选择的实体不是模块箱/PLC.", L"no table was drawn: the entity picked is no module box or PLC");
        return;
    }
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    std::vector<CBasModuleType> types;
    cad::Point3d ptInsert;
    // The order matters: the topology is loaded before the table reads it, and the point is asked
    // for last, so the user isn't prompted when an earlier step fails.
    if (!CBasWiringPlanUtil::CheckHasLinks(controller, model) || !CBasWiringPlanUtil::ReadModuleTypes(controllerId, types)
        || !CSystemDrawingPreamble::LoadTopology() || !CBasWiringPlanUtil::PickTablePoint(ptInsert))
        return;
    const double dHeight = 1.0 * nLabelScale;
    CDevice badDevice;
    CDatabasePen pen;
    // On failure Draw names the device with unusable interface values, and the command returns
    // before the pen is posted.
    if (!CBasJhpxbTable(model, CTopologyMap::GetInstance())
             .Draw(controller, CBasWiringPlanUtil::GetConfigText(types, false), dHeight, ptInsert, pen, badDevice)) {
        CBasDeviceUtil::RefuseInterfaceError(badDevice);
        return;
    }
    pen.Post();
}
