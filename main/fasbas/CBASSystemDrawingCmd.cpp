/*
 * Answers the command with one printed notice and makes no change to the drawing.
 */
#include "main/fasbas/CBASSystemDrawingCmd.h"

#include "host/platform/CommandLineOutput.h"

CBASSystemDrawingCmd::CBASSystemDrawingCmd() = default;

CBASSystemDrawingCmd::~CBASSystemDrawingCmd() = default;

void CBASSystemDrawingCmd::Execute()
{
    cad::printToCommandLine(L"\n此命令已经过期,待更新实现");
}
