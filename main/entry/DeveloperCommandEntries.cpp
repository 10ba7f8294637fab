// Entry functions of the developer commands, named by their rows of the
// command table (main/shell/MainCommandTable.cpp). They try every folder of
// the module, so they live with the module's entry, above all of them.
#include "main/entry/CQonTestCmd.h"
#include "main/entry/CWEMTestCmd.h"
#include "main/entry/WCTTTestCmd.h"

#include "appcommon/RunCommand.h"

void RunQonTest() { RunCommand<mainmodule::CQonTestCmd>(); }
void RunWemTest() { RunCommand<CWEMTestCmd>(); }
void RunWcttt() { RunCommand<WCTTTestCmd>(); }
