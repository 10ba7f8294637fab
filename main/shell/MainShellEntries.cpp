// Entry functions of the shell's commands, named by their rows of the command
// table.
#include "main/shell/CAboutDlg.h"
#include "main/shell/CExportToBxfCmd.h"
#include "main/shell/COptionCmd.h"
#include "main/shell/CSetDwgScaleDlg.h"
#include "main/shell/MainGlobals.h"

#include "appcommon/RunCommand.h"

#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

namespace {

template <class DialogClass>
void ShowMainModuleDialog()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    DialogClass dialog;
    dialog.doModal();
}

} // namespace

void RunWeakCurrentOption() { RunCommand<COptionCmd>(); }
void RunExportToBxf() { RunCommand<CExportToBxfCmd>(); }
void RunSetDwgScale() { ShowMainModuleDialog<CSetDwgScaleDlg>(); }
void RunAboutWeakCurrent() { ShowMainModuleDialog<CAboutDlg>(); }

void RunShowPavrixInfo()
{
    g_bShowAutoLayingInfo = !g_bShowAutoLayingInfo;
    cad::printToCommandLine(g_bShowAutoLayingInfo ? L"\n打开自动敷设过程信息的显示." : L"\n关闭自动敷设过程信息的显示.");
}

// TEST is kept registered for menus and scripts that send it; it does
// nothing.
void RunTEST() {}
