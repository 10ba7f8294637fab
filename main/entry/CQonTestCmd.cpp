/*
 * Turns a picked cross fitting into a polyline of its own: the pick is limited to OstrelCross, the
 * entity builds its boundary, and the result is posted to the current layout.
 */
#include "main/entry/CQonTestCmd.h"

#include "entities/tray/OstrelCross.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"

#include <memory>

namespace mainmodule {

CQonTestCmd::CQonTestCmd() = default;

CQonTestCmd::~CQonTestCmd() = default;

void CQonTestCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择三通:", pEnt, OstrelCross::desc()))
        return;
    std::unique_ptr<cad::Polyline> outline(OstrelCross::cast(pEnt)->GetBoundaryPolyline());
    // Posted, the drawing owns the outline; refused, it is still ours.
    if (!CDwgDatabaseUtil::PostToCurrentLayout(outline.get(), nullptr, cad::workingDatabase()).isNull())
        outline.release();
    // The pick leaves the entity open, so it must be closed here.
    pEnt->close();
}

} // namespace mainmodule
