// Entry functions of the template commands, named by their rows of the
// command table.
#include "main/sysdwg/CInsertSysDwgTemplateCmd.h"
#include "main/sysdwg/CSysDwgTemplateManageCmd.h"

#include "appcommon/RunCommand.h"

void RunSysDwgTemplateManage() { RunCommand<CSysDwgTemplateManageCmd>(); }
void RunInsertSysDwgTemplate() { RunCommand<CInsertSysDwgTemplateCmd>(); }
