/*
 * Asks for points until GetPoint returns false, printing x, y and z each time.
 */
#include "common/commands/CPrintPointCoordinateCmd.h"

#include "common/drawing/CGetPointUtil.h"
#include "host/platform/CommandLineOutput.h"

void CPrintPointCoordinateCmd::Execute()
{
    cad::Point3d pt;
    while (CGetPointUtil::GetPoint(L"\n拾取点:", pt))
        cad::print(L"%f, %f, %f", pt.x, pt.y, pt.z);
}
