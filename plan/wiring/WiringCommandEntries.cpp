/*
 * Entry functions that start the pipe drawing, editing and device joining commands, each through
 * RunPlanCommand with its command class. RunPlanePipe and RunFreePipe share CPlaneLeadCmd and
 * differ in the mode they set on it.
 */
#include "plan/shell/PlanCommandEntry.h"
#include "plan/wiring/CEditPipeInstanceCmd.h"
#include "plan/wiring/CJoinDeviceToBridgeAndCurveCmd.h"
#include "plan/wiring/CLineToLeadCmd.h"
#include "plan/wiring/CPlaneLeadCmd.h"
#include "plan/wiring/CSeriesJoinDeviceCmd.h"
#include "plan/wiring/CSmartJoinDeviceCmd.h"

// The function passed along receives the command object and sets its plane mode, so one class
// serves both entries.
void RunPlanePipe()
{
    RunPlanCommand<CPlaneLeadCmd>([](CPlaneLeadCmd& command) { command.SetPlaneMode(CPlaneLeadCmd::PlaneMode::plane); });
}
void RunFreePipe()
{
    RunPlanCommand<CPlaneLeadCmd>([](CPlaneLeadCmd& command) { command.SetPlaneMode(CPlaneLeadCmd::PlaneMode::free); });
}
void RunEditPipe() { RunPlanCommand<CEditPipeInstanceCmd>(); }
void RunSeriesJoinDevice() { RunPlanCommand<CSeriesJoinDeviceCmd>(); }
void RunJoinDeviceToBridgeAndCurve() { RunPlanCommand<CJoinDeviceToBridgeAndCurveCmd>(); }
void RunSmartJoinDevice() { RunPlanCommand<CSmartJoinDeviceCmd>(); }
void RunLineToPipe() { RunPlanCommand<CLineToLeadCmd>(); }
