/*
 * Prints a notice that the command's function may change, then reverses a polyline the user picks.
 */
#include "common/commands/CTestCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"

void CTestCmd::Execute()
{
    cad::printToCommandLine(L"\n注意本命令一般提供临时使用的功能，可能会随着不同版本发生变化.");
    ReversePickedPolyline();
}

void CTestCmd::ReversePickedPolyline()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择需要翻转的多段线:", pEnt, cad::Polyline::desc(), false))
        return;
    // The id is taken while the pointer is still usable, because the polyline is closed and then
    // opened again for write through that id.
    const cad::ObjectId id = pEnt->objectId();
    pEnt->close();
    cad::ObjectGuard<cad::Polyline> pl(id, cad::OpenMode::forWrite);
    if (pl)
        CPolylineUtil::Reverse(pl.object());
}
