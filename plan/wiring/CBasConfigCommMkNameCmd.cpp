/*
 * Reads the module name from the project configuration, lets the user edit it in a dialog and
 * writes it back only after OK.
 */
#include "plan/wiring/CBasConfigCommMkNameCmd.h"

#include "plan/wiring/CBasCommMkConfigDlg.h"

#include "appcommon/projectdb/CConfigDBUtil.h"
#include "host/ui/ResourceScope.h"
#include "plan/shell/PlanCommandEntry.h"

#include <string>

void RunBASCommMkNameConfig() { RunPlanCommand<CBasConfigCommMkNameCmd>(); }

CBasConfigCommMkNameCmd::CBasConfigCommMkNameCmd() = default;

CBasConfigCommMkNameCmd::~CBasConfigCommMkNameCmd() = default;

void CBasConfigCommMkNameCmd::Execute()
{
    std::wstring name;
    CConfigDBUtil::GetBasCommModuleName(name);
    // Declared before the dialog, so it is in force when the dialog is built and ends after it.
    const cad::ResourceScope resources(cad::thisModuleResources());
    CBasCommMkConfigDlg dlg;
    dlg.SetName(name);
    if (dlg.doModal() == cad::Dialog::kOk)
        CConfigDBUtil::SetBasCommModuleName(dlg.GetName());
}
