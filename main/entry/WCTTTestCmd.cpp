/*
 * Shows the screen-merge dialog over the devices read from the working drawing, with the module's
 * resources in force for as long as the dialog exists.
 */
#include "main/entry/WCTTTestCmd.h"

#include "main/sysdwg/CSelectMergerScreenDlg.h"
#include "main/topology/CStationModel.h"

#include "common/base/CAppDirectoryUtil.h"
#include "host/ui/ResourceScope.h"

WCTTTestCmd::WCTTTestCmd() = default;

WCTTTestCmd::~WCTTTestCmd() = default;

void WCTTTestCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CSelectMergerScreenDlg dialog(nullptr, ThisModuleInstance());
    dialog.SetDevices(CStationModel::ReadWorkingDrawing().GetDevices());
    dialog.doModal();
}
