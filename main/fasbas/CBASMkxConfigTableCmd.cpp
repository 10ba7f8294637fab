/*
 * Draws the configuration tables of the drawing's controllers at a picked point. The station model
 * is read once and serves both to find the controllers and to fill their tables. Drawing goes
 * through a pen, which is posted at the end.
 */
#include "main/fasbas/CBASMkxConfigTableCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/fasbas/CBasMkxConfigTables.h"
#include "main/fasbas/CBasTableTextOption.h"

#include "main/topology/CStationModel.h"

#include "appcommon/CCommonUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"

#include <cmath>

CBASMkxConfigTableCmd::CBASMkxConfigTableCmd() = default;

CBASMkxConfigTableCmd::~CBASMkxConfigTableCmd() = default;

void CBASMkxConfigTableCmd::Execute()
{
    int nInfoScale = 1;
    std::vector<CDevice> controllers;
    double dHeight = 0.0;
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    if (!CBasDeviceUtil::GetDrawingControllers(nInfoScale, model, controllers, dHeight))
        return;
    // The text option is read for the height rounded to two decimals, 3.4567 becoming 3.46, while
    // Draw gets the unrounded height.
    const CBasTableTextOption text = CBasTableTextOption::Read(std::round(dHeight * 100.0) / 100.0);
    cad::Point3d ptInsert;
    if (!CCommonUtil::GetPoint(L"\n请选择模块箱配置表格插入点：", ptInsert))
        return;
    // Done only after the point is given, so a cancelled command adds no layer.
    CLayerUtil::CreateIfNotExist(CBasMkxConfigTables::kLayer, 7, cad::workingDatabase());
    CDatabasePen pen;
    CBasMkxConfigTables(model).Draw(controllers, text, dHeight, ptInsert, pen);
    pen.Post();
}
