/*
 * Draws the broadcast system of a metro station into a cabinet background read from a template
 * file. The scale and the row length come first, then the insertion point and background file,
 * then the controller with its loops; a failed or cancelled step returns before the pen is
 * created. The drawing goes into the pen as a whole and is posted at the end.
 */
#include "main/railsys/CGuangBoSubwaySystemDrawingCmd.h"

#include "main/sysdwg/CGuangBoCommonUtil.h"
#include "main/sysdwg/CGuangBoLoop.h"
#include "main/sysdwg/CRowDeviceCountDlg.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "host/ui/ResourceScope.h"

CGuangBoSubwaySystemDrawingCmd::CGuangBoSubwaySystemDrawingCmd() = default;

CGuangBoSubwaySystemDrawingCmd::~CGuangBoSubwaySystemDrawingCmd() = default;

void CGuangBoSubwaySystemDrawingCmd::Execute()
{
    int drawingScale = 0;
    if (!CSystemDrawingPreamble::ReadDrawingScale(drawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    int devicesPerRow = 0;
    {
        // The module's resources must be current while the dialog is built and run; the braces end
        // that scope before the station model is read.
        cad::ResourceScope resources(cad::thisModuleResources());
        CRowDeviceCountDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        devicesPerRow = dialog.GetDeviceCount();
    }
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    CGuangBoCommonUtil generator(model, drawingScale, devicesPerRow);
    cad::Point3d ptInsert;
    std::wstring backgroundFile;
    if (!generator.PrepareCabinetDrawing(ptInsert, backgroundFile))
        return;
    CCableDbUtil::RefreshCableCache();
    std::vector<CGuangBoLoop> directLoops, loops;
    CDevice controller;
    if (!generator.FindController(controller) || !CSystemDrawingPreamble::LoadTopology() ||
        !generator.LoadLoops(controller, CTopologyMap::GetInstance(), directLoops, loops))
        return;
    CTemplateDrawing background;
    // Read only when the controller and its loops are known.
    background.Read(backgroundFile);
    CDatabasePen pen;
    generator.DrawCabinetSystemDrawing(ptInsert, background, controller, directLoops, loops, pen);
    pen.Post();
}
