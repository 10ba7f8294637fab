#include "main/fasbas/CBASSystemDrawingCmd.h"

#include "common/base/CRefusalUtil.h"

#include "host/platform/CommandLineOutput.h"

CBASSystemDrawingCmd::CBASSystemDrawingCmd() = default;

CBASSystemDrawingCmd::~CBASSystemDrawingCmd() = default;

void CBASSystemDrawingCmd::Execute()
{
    CRefusalUtil::Print(L"\n此命令已经过期,待更新实现", L"nothing was drawn: the command is retired");
}
