// Entry functions of the BIM export, the project commands and the plain
// copy, named by their rows of the command table.
#include "main/topology/CLoadProjectCmd.h"
#include "main/topology/CNewProjectCmd.h"
#include "main/shell/CSaveAsCommonDwgCmd.h"
#include "main/topology/CViewProjectCmd.h"
#include "main/topology/bim/CBIMInfoExportCmd.h"

#include "appcommon/RunCommand.h"

void RunNewProject() { RunCommand<CNewProjectCmd>(); }
void RunLoadProject() { RunCommand<CLoadProjectCmd>(); }
void RunViewProject() { RunCommand<CViewProjectCmd>(); }
void RunBIMOutput() { RunCommand<CBIMInfoExportCmd>(); }

void RunSaveAsCommonDwg() { RunCommand<CSaveAsCommonDwgCmd>(); }
