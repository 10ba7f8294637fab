/*
 * Adds up the lengths of the selected curves, opening each for read in turn, and prints the sum.
 * Curves that do not open add nothing.
 */
#include "common/commands/CStatCurvesLengthCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"

void CStatCurvesLengthCmd::Execute()
{
    cad::ObjectIdArray ids;
    // The return value is not needed: with no ids the loop does nothing and the total printed is
    // 0.
    CSelectUtil::PromptSelectEnts(L"\n选择多条曲线:", ids, cad::Curve::desc());
    double total = 0;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
        if (curve)
            total += CCurveUtil::GetLength(curve.object());
    }
    cad::print(L"\n所选择的曲线的总长度为: %f", total);
}
