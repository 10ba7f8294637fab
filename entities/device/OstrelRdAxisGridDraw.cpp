// Drawing of the axis grid: stubs and labelled bubbles round the grid, and
// the inner grid lines on request.
#include "entities/device/OstrelRdAxisGrid.h"

#include "common/drawing/CTextUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"

#include <algorithm>

namespace {

// The stub from the grid edge to the bubble, in drawing units whatever the
// drawing scale.
constexpr double kStubLength = 1300.0;
// Labels are measured at this height first; none comes out lower.
constexpr double kMinTextHeight = 3.8;
// Used both for measuring and for drawing. The two must agree, or the labels would no longer sit
// centred in their bubbles.
constexpr double kWidthFactor = 0.7;
constexpr double kSmallTextRatio = 0.25;

// Each side has its own test, so a location of "both" passes two of them and the axis gets a
// bubble at each end.
bool DrawsLow(HorizontalAxisLocation hal) { return hal == kHorizontalAxisBottom || hal == kHorizontalAxisBoth; }

bool DrawsHigh(HorizontalAxisLocation hal) { return hal == kHorizontalAxisTop || hal == kHorizontalAxisBoth; }

bool DrawsLeft(VerticalAxisLocation val) { return val == kVerticalAxisLeft || val == kVerticalAxisBoth; }

bool DrawsRight(VerticalAxisLocation val) { return val == kVerticalAxisRight || val == kVerticalAxisBoth; }

} // namespace

double OstrelRdAxisGrid::GetTextHeightByRealWidth(const wchar_t* szText, double dWidth, cad::ObjectId textStyleId)
{
    double w0 = 0.0, h0 = 0.0;
    CTextUtil::GetTextHeightAndWidth(szText, kMinTextHeight, kWidthFactor, textStyleId, w0, h0);
    // An empty name, or a style that cannot be read, measures nothing to scale by.
    if (w0 <= 0.0 || h0 <= 0.0)
        return kMinTextHeight;
    // Text width grows in proportion to its height, so one trial measurement is enough. A label 5
    // wide and 3.8 high at the trial height, wanted 600 wide, gives max(120, 1) and a height of
    // 456. Wanted only 2 wide, it gives max(0.4, 1) and stays at 3.8, wider than asked.
    return kMinTextHeight * std::max(dWidth / w0, kMinTextHeight / h0);
}

void OstrelRdAxisGrid::DrawAxisEnd(cad::GiWorldDraw* pWd, const std::wstring& strName, const cad::Point3d& ptEdge,
                                   const cad::Vector3d& outwards) const
{
    // The radius serves as the wanted width, so a label normally fills half the bubble's diameter.
    const double t = GetTextHeightByRealWidth(strName.c_str(), m_dRadius, cad::ObjectId());
    double w = 0.0, h = 0.0;
    // Measured again at the final height, because centring needs the real width and height of the
    // text as drawn.
    CTextUtil::GetTextHeightAndWidth(strName.c_str(), t, kWidthFactor, cad::ObjectId(), w, h);
    // One radius beyond the end of the stub, so the circle just touches it. With the default
    // radius of 600 the centre lies 1900 from the grid edge.
    const cad::Point3d center = ptEdge + outwards * (kStubLength + m_dRadius);
    CWorldDrawUtil::Draw_Polyline(pWd, ptEdge, ptEdge + outwards * kStubLength);
    pWd->geometry().circle(center, m_dRadius, cad::Vector3d::kZAxis);
    // The text starts at its lower left corner, hence half its size is taken off the centre. The
    // null style id must be the one used for measuring.
    CWorldDrawUtil::DrawTextWithSubScript(pWd, strName, cad::ObjectId(),
                                          cad::Point3d(center.x - w / 2.0, center.y - h / 2.0, 0.0), t, kWidthFactor,
                                          kSmallTextRatio, 0.0);
}

bool OstrelRdAxisGrid::subWorldDraw(cad::GiWorldDraw* pWd)
{
    assertReadEnabled();
    if (!IsVaild())
        return false;
    const double xmin = m_horizontalAxiss.front().m_dValue, xmax = m_horizontalAxiss.back().m_dValue;
    const double ymin = m_verticalAxiss.front().m_dValue, ymax = m_verticalAxiss.back().m_dValue;
    // A horizontal axis has a fixed X and runs in Y, so its ends lie on the ymin and ymax edges
    // and its stubs point down and up.
    for (const CAxisNameValue& axis : m_horizontalAxiss) {
        if (DrawsLow(m_hal))
            DrawAxisEnd(pWd, axis.m_strName, {axis.m_dValue, ymin, 0.0}, -cad::Vector3d::kYAxis);
        if (DrawsHigh(m_hal))
            DrawAxisEnd(pWd, axis.m_strName, {axis.m_dValue, ymax, 0.0}, cad::Vector3d::kYAxis);
    }
    for (const CAxisNameValue& axis : m_verticalAxiss) {
        if (DrawsLeft(m_val))
            DrawAxisEnd(pWd, axis.m_strName, {xmin, axis.m_dValue, 0.0}, -cad::Vector3d::kXAxis);
        if (DrawsRight(m_val))
            DrawAxisEnd(pWd, axis.m_strName, {xmax, axis.m_dValue, 0.0}, cad::Vector3d::kXAxis);
    }
    // These lines include the first and last axis of each list, so they also draw the frame. When
    // this is off, nothing is drawn along or inside the grid's edge.
    if (m_bShowInternalGrid) {
        for (const CAxisNameValue& axis : m_horizontalAxiss)
            CWorldDrawUtil::Draw_Polyline(pWd, {axis.m_dValue, ymin, 0.0}, {axis.m_dValue, ymax, 0.0});
        for (const CAxisNameValue& axis : m_verticalAxiss)
            CWorldDrawUtil::Draw_Polyline(pWd, {xmin, axis.m_dValue, 0.0}, {xmax, axis.m_dValue, 0.0});
    }
    return true;
}
