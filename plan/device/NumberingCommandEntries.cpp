// Entry functions of the numbering commands, named by their rows of the
// command table.
#include "plan/device/CContinueNumberDeviceCmd.h"
#include "plan/device/CDeviceNumberRearrangementCmd.h"
#include "plan/device/CInsertDeviceNumberCmd.h"
#include "plan/device/CManualNumberDeviceCmd.h"
#include "plan/device/CNumberDeviceCmd.h"
#include "plan/device/CStartNumberDeviceCmd.h"
#include "plan/shell/PlanCommandEntry.h"

// As with the device commands, the function adds nothing of its own: the class given to
// RunPlanCommand decides what runs. Its name is what the command table's row refers to, so the two
// must change together.
void RunNumberDevice() { RunPlanCommand<CNumberDeviceCmd>(); }
void RunStartNumberDevice() { RunPlanCommand<CStartNumberDeviceCmd>(); }
void RunContinueNumberDevice() { RunPlanCommand<CContinueNumberDeviceCmd>(); }
void RunManualNumberDevice() { RunPlanCommand<CManualNumberDeviceCmd>(); }
void RunInsertDeviceNumber() { RunPlanCommand<CInsertDeviceNumberCmd>(); }
void RunDeviceNumberRearrangement() { RunPlanCommand<CDeviceNumberRearrangementCmd>(); }
