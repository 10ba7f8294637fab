/*
 * Registers the mark's class and, on each viewport draw, refreshes the mark size from the extents
 * of that view.
 */
#include "common/drawing/OstrelMarkPoint.h"

#include "host/geometry/Point2d.h"
#include "host/gi/GiViewport.h"
#include "host/gi/GiViewportDraw.h"

#include <algorithm>

CAD_RX_DEFINE_MEMBERS(OstrelMarkPoint)

namespace {

const wchar_t* const kMarkAppName = L"\"OSTRELCOMMOMLIBAPP\" "
                                L"\"|Product Desc:     A description for your object\" "
                                L"\"|Company:          Your company name\" "
                                L"\"|WEB Address:      Your company WEB site address\"";

} // namespace

OstrelMarkPoint::~OstrelMarkPoint() = default;

void OstrelMarkPoint::rxInit()
{
    cad::rxInitClass<OstrelMarkPoint>(L"OstrelMarkPoint", L"Entity", 29, 6, 0, L"OSTRELMARKPOINT", kMarkAppName);
}

bool OstrelMarkPoint::subWorldDraw(cad::GiWorldDraw*)
{
    // Only a view knows how large the mark is on the screen.
    return false;
}

void OstrelMarkPoint::subViewportDraw(cad::GiViewportDraw* vd)
{
    // With the flag at 0 the size is not measured and keeps its last value.
    if (m_nDrawFlag == 0 || !vd)
        return;
    cad::Point2d lowerLeft, upperRight;
    vd->viewport().getViewportDcsCorners(lowerLeft, upperRight);
    // The corners are in display coordinates, so the size follows the zoom: a view 200 wide and
    // 100 high gives 100 / 50 = 2. With several viewports the last one drawn sets it.
    m_dSize = std::min(upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y) / 50.0;
    cad::Entity::subViewportDraw(vd);
}
