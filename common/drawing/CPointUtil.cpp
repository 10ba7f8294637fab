/*
 * Puts points and position marks into a drawing. Point entities and the line pairs of AddMarkPoint
 * are added to the drawing, while the temporary cross is made of screen vectors alone. Both kinds
 * of mark take their size from the view height at the moment of the call and keep it when the view
 * is zoomed later. The ids that AddMarkPoint returns are what MoveMarkTo takes to shift the same
 * mark.
 */
#include "common/drawing/CPointUtil.h"

#include "common/drawing/CEntityUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CLineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/DbPoint.h"
#include "host/database/entities/Line.h"
#include "host/editor/Display.h"
#include "host/editor/SystemVariables.h"
#include "host/geometry/Matrix3d.h"

namespace {

// The height of the current view in drawing units; 0 without a document.
double ViewHeight()
{
    cad::TypedValue size;
    cad::getVar(L"VIEWSIZE", size);
    return size.asReal();
}

constexpr int kMarkColorIndex = 1;

// A red screen vector between two world points (the screen takes user
// coordinates), not highlighted.
void DrawRed(const cad::Point3d& from, const cad::Point3d& to)
{
    cad::grDraw(CConvertUtil::WcsToUcsPoint(from), CConvertUtil::WcsToUcsPoint(to), kMarkColorIndex, 0);
}

} // namespace

CPointUtil::~CPointUtil() = default;

cad::ObjectId CPointUtil::Add(const cad::Point3d& ptPosition, const wchar_t* szLayerName, cad::Database* pDb)
{
    return CDwgDatabaseUtil::PostToModelSpace(new cad::DbPoint(ptPosition), szLayerName, pDb);
}

void CPointUtil::AddTempMarkPoint(const cad::Point3d& ptPosition, bool bRedraw)
{
    if (bRedraw)
        cad::redraw();
    // At a view height of 200 the arm is 10, so each stroke of the cross is 20 long.
    const double arm = 0.05 * ViewHeight();
    const auto corner = [&](double degrees) {
        return CGePointUtil::PolarPoint(ptPosition, CConvertUtil::AngleToRadian(degrees), arm);
    };
    DrawRed(corner(45), corner(225));
    DrawRed(corner(135), corner(315));
}

cad::ObjectIdArray CPointUtil::AddMarkPoint(const cad::Point3d& ptPosition)
{
    // A view height of 350 gives 10, so each line runs 20 units in X and 20 in Y.
    const double half = ViewHeight() * (1.0 / 35);
    const double x = ptPosition.x, y = ptPosition.y;
    return {CLineUtil::Add(cad::Point3d(x - half, y - half, 0), cad::Point3d(x + half, y + half, 0)),
            CLineUtil::Add(cad::Point3d(x - half, y + half, 0), cad::Point3d(x + half, y - half, 0))};
}

void CPointUtil::MoveMarkTo(const cad::ObjectIdArray& markIds, const cad::Point3d& ptPosition)
{
    for (const cad::ObjectId& id : markIds) {
        cad::ObjectGuard<cad::Line> line(id, cad::OpenMode::forWrite);
        if (!line)
            continue;
        cad::Point3d middle = CCurveUtil::GetMiddlePoint(line.object());
        // With the target's Z put into the midpoint the displacement has no Z part, and the lines
        // keep their height.
        middle.z = ptPosition.z;
        CEntityUtil::Move(line.object(), ptPosition - middle);
    }
}
