/*
 * Draws and adjusts small pieces of system drawings through static helpers that keep no state
 * between calls. The U-shaped cable exists once, as the version that adds to a caller's pen; the
 * other version wraps it with a pen of its own and posts at once. Trimming works on an existing
 * cable and changes only the end it is told to move.
 */
#include "main/fasbas/CFasDrawingUtil.h"

#include "main/sysdwg/CTitledBoxBlock.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelCable.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Tol.h"

#include <algorithm>

#include <vector>

CFasDrawingUtil::~CFasDrawingUtil() = default;

cad::ObjectId CFasDrawingUtil::CreateTitledBoxBlock(double dWidth, double dHeight, double dBand,
                                                    const std::wstring& strText, double dTextHeight, bool bHorizontal,
                                                    double dWidthFactor, const cad::ObjectId& textStyleId,
                                                    double dLineWidth, bool bCentred)
{
    return CTitledBoxBlock::Create(dWidth, dHeight, dBand, strText, dTextHeight, bHorizontal, dWidthFactor, textStyleId,
                                   dLineWidth, bCentred);
}

// Extents from (0, 0) to (10, 4) give (5, 2) for code 0 and (10, 2) for code 6; the z of the
// extents is ignored.
cad::Point3d CFasDrawingUtil::GetExtentsPoint(const cad::Extents3d& extents, int nCode)
{
    const double x0 = extents.minPoint().x, y0 = extents.minPoint().y;
    const double x1 = extents.maxPoint().x, y1 = extents.maxPoint().y;
    const double xm = (x0 + x1) / 2.0, ym = (y0 + y1) / 2.0;
    switch (nCode) {
    case 0: return {xm, ym, 0.0};
    case 1: return {x0, y0, 0.0};
    case 2: return {x1, y0, 0.0};
    case 3: return {x1, y1, 0.0};
    case 4: return {x0, y1, 0.0};
    case 5: return {xm, y0, 0.0};
    case 6: return {x1, ym, 0.0};
    case 7: return {xm, y1, 0.0};
    case 8: return {x0, ym, 0.0};
    default: return {};
    }
}

cad::ObjectId CFasDrawingUtil::DrawUShapedCable(const cad::Point3d& p1, const cad::Point3d& p2, int nColorIndex,
                                                bool bUseHigher, double dOffset, const wchar_t* szLayer)
{
    CDatabasePen pen;
    DrawUShapedCable(pen, p1, p2, nColorIndex, bUseHigher, dOffset, szLayer);
    // Posting yields the ids of what the pen held; the last belongs to the leg ending at p2, which
    // was added last. An empty list gives a null id.
    const cad::ObjectIdArray ids = pen.Post();
    return ids.empty() ? cad::ObjectId() : ids.back();
}

void CFasDrawingUtil::DrawUShapedCable(CDrawingPen& pen, const cad::Point3d& p1, const cad::Point3d& p2,
                                       int nColorIndex, bool bUseHigher, double dOffset, const wchar_t* szLayer)
{
    // The offset is signed and added in both cases: for y 100 and 250, the higher with 50 puts the
    // run at 300, the lower with -50 at 50.
    const double y = (bUseHigher ? std::max(p1.y, p2.y) : std::min(p1.y, p2.y)) + dOffset;
    const cad::Point3d corners[] = {p1, {p1.x, y, 0.0}, {p2.x, y, 0.0}, p2};
    for (int i = 0; i < 3; ++i) {
        // The pen is handed the new cable; nothing here deletes it.
        auto* cable = new OstrelCable(corners[i], corners[i + 1]);
        cable->setColorIndex(nColorIndex);
        pen.Add(cable, szLayer ? szLayer : L"");
    }
}

void CFasDrawingUtil::TrimCableEndToBlock(OstrelCable* pCable, const cad::ObjectId& blockReferenceId, bool bAtStart)
{
    cad::ObjectGuard<cad::BlockReference> reference(blockReferenceId, cad::OpenMode::forRead);
    if (!pCable || !reference)
        return;
    cad::Point3dArray crossings;
    CBlockUtil::IntersectWith(reference.object(), pCable, crossings, false, true, false);
    // Must stay ahead of the search below, which dereferences its result and so needs at least one
    // crossing.
    if (crossings.empty())
        return;
    // Distances are measured from the end that stays, so the cable stops where it first meets the
    // block: running from x 0 to 100 with crossings at 80 and 120, its end moves to 80.
    const cad::Point3d from = bAtStart ? pCable->GetEndPoint() : pCable->GetStartPoint();
    const cad::Point3d nearest = *std::min_element(crossings.begin(), crossings.end(),
                                                   [&](const cad::Point3d& a, const cad::Point3d& b) {
                                                       return a.distanceTo(from) < b.distanceTo(from);
                                                   });
    if (bAtStart)
        pCable->SetStartPoint(nearest);
    else
        pCable->SetEndPoint(nearest);
}
