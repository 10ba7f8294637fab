/*
 * Prints that the command is cancelled and leaves the drawing untouched.
 */
#include "plan/wiring/CBatchLabelLeadInfoCmd.h"

#include "host/platform/CommandLineOutput.h"

void CBatchLabelLeadInfoCmd::Execute() { cad::print(L"\n此命令已取消."); }
