// Entry functions of the device commands, named by their rows of the
// command table.
#include "plan/device/CAddDeviceByExcelCmd.h"
#include "plan/device/CAlignDeviceCmd.h"
#include "plan/device/CAppendDeviceToRdDeviceEntCmd.h"
#include "plan/device/CEditDeviceCmd.h"
#include "plan/device/CEditDeviceDisplayStyleCmd.h"
#include "plan/device/CInsertByArcCmd.h"
#include "plan/device/CInsertByLineCmd.h"
#include "plan/device/CInsertByRectCmd.h"
#include "plan/device/CInsertDeviceCmd.h"
#include "plan/device/CSearchDeviceByConditionsCmd.h"
#include "plan/device/CShowDeviceExtentCmd.h"
#include "plan/shell/PlanCommandEntry.h"

// Each function here just picks the command class for RunPlanCommand, so whatever running a
// command involves stays in that one template. They take no arguments, return nothing and have
// external linkage, because the command table refers to them by name: a rename has to be made in
// the table's row as well.
void RunInsertDevice() { RunPlanCommand<CInsertDeviceCmd>(); }
void RunInsertByRect() { RunPlanCommand<CInsertByRectCmd>(); }
void RunInsertByLine() { RunPlanCommand<CInsertByLineCmd>(); }
void RunInsertByArc() { RunPlanCommand<CInsertByArcCmd>(); }
void RunEditDevice() { RunPlanCommand<CEditDeviceCmd>(); }
void RunAlignDevice() { RunPlanCommand<CAlignDeviceCmd>(); }
void RunSearchDeviceByConditions() { RunPlanCommand<CSearchDeviceByConditionsCmd>(); }
void RunEditDeviceDisplayStyle() { RunPlanCommand<CEditDeviceDisplayStyleCmd>(); }
void RunShowDeviceExtent() { RunPlanCommand<CShowDeviceExtentCmd>(); }
// The class run here also supplies GetNextSequence to the cabinet device editor, so a change to
// its numbering shows in both.
void RunAppendDeviceToRdDeviceEnt() { RunPlanCommand<CAppendDeviceToRdDeviceEntCmd>(); }
void RunAddDeviceByExcel() { RunPlanCommand<CAddDeviceByExcelCmd>(); }
