/*
 * Runs the address-module dialog as a modal command, with this module's resources selected before
 * the dialog is constructed and until it closes.
 */
#include "main/fasbas/CDZMKConfigCmd.h"

#include "main/fasbas/CDZMKConfigDlg.h"

#include "appcommon/RunCommand.h"

#include "host/ui/ResourceScope.h"

CDZMKConfigCmd::CDZMKConfigCmd() = default;

CDZMKConfigCmd::~CDZMKConfigCmd() = default;

void CDZMKConfigCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CDZMKConfigDlg dialog;
    dialog.doModal();
}

void RunDZMKConfig() { RunCommand<CDZMKConfigCmd>(); }
