// Drawing and explode of the leader: the same procedure draws primitives
// into a world draw or makes new entities for an explode.
#include "leader/OstrelLeader.h"

#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/gi/GiCommonDraw.h"
#include "host/geometry/Vector2d.h"
#include "host/gi/GiGeometry.h"

#include <cmath>

namespace {

// Measured and drawn widths of stacked texts use different height ratios.
constexpr double kMeasuredStackRatio = 0.25;
constexpr double kDrawnStackRatio = 0.4;

// A shoulder pointing left (strictly between a quarter and three quarters
// of a turn, whatever multiple of a full turn the angle carries) writes its
// texts reversed from the far end, so they read left to right.
bool IsUprightReadable(double dRotation)
{
    const double pi = CMathUtil::PI();
    // The remainder keeps the sign of the angle, so a negative one is lifted by a full turn: -200
    // degrees becomes 160 and counts as pointing left. Exactly 90 and 270 degrees still count as
    // upright.
    double angle = std::fmod(dRotation, 2.0 * pi);
    if (angle < 0.0)
        angle += 2.0 * pi;
    return !(angle > pi / 2.0 && angle < 3.0 * pi / 2.0);
}

} // namespace

bool OstrelLeader::subWorldDraw(cad::GiWorldDraw* pWd)
{
    // One of the two arguments is null in each use; the pieces test the world draw to choose
    // between drawing and creating.
    DrawOrExplode(pWd, nullptr);
    return true;
}

cad::Status OstrelLeader::subExplode(cad::EntityArray& entitySet) const
{
    DrawOrExplode(nullptr, &entitySet);
    return cad::Status::ok;
}

void OstrelLeader::DrawOrExplode(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const
{
    DrawOrCreatePolyline(pWd, pEntitySet, {m_startPoint, m_endPoint, GetTextEndPoint()});
    DrawOrCreateStartMark(pWd, pEntitySet);
    DrawOrCreateTexts(pWd, pEntitySet);
}

void OstrelLeader::DrawOrCreateStartMark(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const
{
    const double a = m_dArrowSize;
    const cad::Point3d& s = m_startPoint;
    switch (m_startPointMark) {
    case kArrow: {
        // Two strokes run from the tip at 30 degrees to either side of the line towards the elbow.
        // With size 2 and the elbow straight to the right, they end about 1.73 along and 1 above
        // or below.
        const double angle = cad::Vector2d(m_endPoint.x - s.x, m_endPoint.y - s.y).angle();
        const double spread = CMathUtil::PI() / 6.0;
        DrawOrCreatePolyline(pWd, pEntitySet, {s, CGePointUtil::PolarPoint(s, angle - spread, a)});
        DrawOrCreatePolyline(pWd, pEntitySet, {s, CGePointUtil::PolarPoint(s, angle + spread, a)});
        break;
    }
    case kDot:
        // The size is the dot's diameter, so 2 gives a radius of 1.
        if (pWd)
            pWd->geometry().circle(s, a / 2.0, cad::Vector3d::kZAxis);
        else
            pEntitySet->push_back(new cad::Circle(s, cad::Vector3d::kZAxis, a / 2.0));
        break;
    case kCross:
        // Each arm is a full size long, so the cross spans twice the size. It follows the world
        // axes, not the leader's direction.
        DrawOrCreatePolyline(pWd, pEntitySet, {{s.x, s.y - a, s.z}, {s.x, s.y + a, s.z}});
        DrawOrCreatePolyline(pWd, pEntitySet, {{s.x - a, s.y, s.z}, {s.x + a, s.y, s.z}});
        break;
    default:
        break;
    }
}

void OstrelLeader::DrawOrCreateTexts(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const
{
    const double pi = CMathUtil::PI();
    const double h = m_dTextHeight;
    // This gap comes from the adjustable scale and is separate from GetMargin, which allows for
    // the ends of the shoulder.
    const double m = m_textMarginScale * h;
    const bool upright = IsUprightReadable(m_dRotation);
    const double reading = upright ? m_dRotation : m_dRotation + pi;
    // The point where reading starts, one gap in from the elbow, or from the far end when the
    // texts are reversed.
    const cad::Point3d anchor = upright ? CGePointUtil::PolarPoint(m_endPoint, m_dRotation, m)
                                        : CGePointUtil::PolarPoint(GetTextEndPoint(), m_dRotation + pi, m);
    const double up = reading + pi / 2.0;
    const double maxWidth = GetTextMaxWidth();
    const auto n = static_cast<double>(m_topText.size());
    for (std::size_t i = 0; i < m_topText.size(); ++i) {
        // Counted from the last line, which sits nearest the shoulder. With height 3.5 and gap
        // 0.7, two top lines get rises of 4.9 and 0.7.
        const double rise = m + (n - 1.0 - static_cast<double>(i)) * (m + h);
        DrawOrCreateText(pWd, pEntitySet, m_topText[i], CGePointUtil::PolarPoint(anchor, up, rise), maxWidth,
                         reading, upright);
    }
    for (std::size_t j = 0; j < m_bottomText.size(); ++j) {
        // Base points lie at the foot of a line, so its height is added to keep the gap below the
        // shoulder: 4.2 for the first line and 8.4 for the second, with the same numbers.
        const double drop = m + h + static_cast<double>(j) * (m + h);
        DrawOrCreateText(pWd, pEntitySet, m_bottomText[j], CGePointUtil::PolarPoint(anchor, up, -drop), maxWidth,
                         reading, upright);
    }
}

void OstrelLeader::DrawOrCreateText(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet, const std::wstring& strLine,
                                    cad::Point3d ptBase, double dMaxWidth, double dReadingAngle,
                                    bool bUpright) const
{
    const double pi = CMathUtil::PI();
    const double w =
        CWorldDrawUtil::GetTextMinWidth(strLine, m_textStyleId, m_dTextHeight, m_dTextWidthFactor, kMeasuredStackRatio);
    switch (m_textAlignment) {
    case kStartEnd:
        // An upright line already starts at the elbow. A reversed one starts at the far end and is
        // pushed back until it ends near the elbow: length 21.05, height 3.5 and width 10 give a
        // shift of 10.
        if (!bUpright)
            ptBase = CGePointUtil::PolarPoint(ptBase, m_dRotation + pi, m_dLength - 2.0 * GetMargin() - w);
        break;
    case kMiddle:
        // Half of the free space in the column, so a line of 10 in a column of 20 moves by 5.
        ptBase = CGePointUtil::PolarPoint(ptBase, dReadingAngle, (dMaxWidth - w) / 2.0);
        break;
    default:
        // The mirror case: reversed lines already begin at the far end, and upright ones move by
        // the whole free space.
        if (bUpright)
            ptBase = CGePointUtil::PolarPoint(ptBase, m_dRotation, dMaxWidth - w);
        break;
    }
    if (pWd)
        CWorldDrawUtil::DrawTextWithSubScript(pWd, strLine, m_textStyleId, ptBase, m_dTextHeight, m_dTextWidthFactor,
                                              kDrawnStackRatio, dReadingAngle);
    else
        CWorldDrawUtil::DrawTextWithSubScript(strLine, m_textStyleId, layerId(), colorIndex(), ptBase, m_dTextHeight,
                                              m_dTextWidthFactor, kDrawnStackRatio, dReadingAngle, *pEntitySet);
}

void OstrelLeader::DrawOrCreatePolyline(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet,
                                        const cad::Point3dArray& points) const
{
    if (pWd) {
        pWd->geometry().polyline(points);
        return;
    }
    cad::Polyline* polyline = CPolylineUtil::NewPolyline(points, false);
    // The new polyline is an entity of its own, so it is given the leader's layer and colour
    // explicitly.
    polyline->setLayer(layerId());
    polyline->setColorIndex(colorIndex());
    pEntitySet->push_back(polyline);
}
