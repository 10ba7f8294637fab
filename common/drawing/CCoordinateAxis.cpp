/*
 * Turns data ranges, curves and marker labels into axis lines, ticks, texts and polylines in the
 * working database. Set, SetAxisInterval, AddCurve and the other setters just store state; Draw
 * then settles the ranges, rounds them to whole intervals and draws the axes, curves, markers and
 * chart title in that order. The rounded minimums are shared state: the tick labels start from
 * them and Translate subtracts them, so rounding has to come before any drawing. The static axis
 * and translate functions take all their values as parameters and can serve without a chart
 * object.
 */
#include "common/drawing/CCoordinateAxis.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Line.h"

#include <algorithm>
#include <cmath>

namespace {

// What every text of a chart shares.
struct TextFormat {
    double height;
    double widthFactor;
    cad::ObjectId style;
    // A reference, so the layer string has to outlive the struct; the functions here build a
    // TextFormat on the stack and use it within the same call.
    const std::wstring& layer;
};

// Looked up again on each use, so entities go to whichever database is the working one at that
// moment.
cad::Database* Drawing() { return cad::workingDatabase(); }

// The advance box of a text at a height: width and height.
cad::Point2d Measure(const std::wstring& text, double height, const TextFormat& f)
{
    // Measured with the same width factor and style that AddText draws with, so that centring and
    // right alignment fit the drawn text.
    double width = 0.0, textHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(text.c_str(), height, f.widthFactor, f.style, width, textHeight);
    return cad::Point2d(width, textHeight);
}

cad::ObjectId AddText(const std::wstring& text, double x, double y, double height, const TextFormat& f,
                      double rotation = 0.0)
{
    return CTextUtil::Add(cad::Point3d(x, y, 0.0), text.c_str(), height, f.widthFactor, f.style, rotation,
                          f.layer.c_str(), Drawing());
}

void AddLine(const cad::Point3d& start, const cad::Point3d& end, const std::wstring& layer)
{
    CPolylineUtil::Add(start, end, 0.0, layer.c_str(), Drawing());
}

// An axis of n + 1 ticks from the origin along the angle, one interval
// longer than its last tick, ending in an arrow; the end point.
cad::Point3d DrawAxisLine(const cad::Point3d& origin, double angle, double length, double interval, double scale,
                          const std::wstring& layer)
{
    const cad::Point3d end(origin.x + length * std::cos(angle), origin.y + length * std::sin(angle), origin.z);
    AddLine(origin, end, layer);
    // The length arrives in drawing units but the interval in data units, hence the division.
    // Interval 10 at scale 2 puts ticks 5 apart and gives arrow sizes of 0.5 and 1.5.
    CPolylineUtil::AddArrow(end, angle, 0.1 * interval / scale, 0.3 * interval / scale, layer.c_str(), Drawing());
    return end;
}

} // namespace

CCoordinateAxis::~CCoordinateAxis() = default;

void CCoordinateAxis::Set(double dXInterval, double dXScale, double dXOffset, const std::wstring& strXTitle,
                          int nXDecimals, double dYInterval, double dYScale, const std::wstring& strYTitle,
                          int nYDecimals, double dTextHeight, double dWidthFactor, cad::ObjectId textStyleId)
{
    m_dXInterval = dXInterval;
    m_dXScale = dXScale;
    m_dXOffset = dXOffset;
    m_strXTitle = strXTitle;
    m_nXDecimals = nXDecimals;
    m_dYInterval = dYInterval;
    m_dYScale = dYScale;
    m_strYTitle = strYTitle;
    m_nYDecimals = nYDecimals;
    m_dTextHeight = dTextHeight;
    m_dWidthFactor = dWidthFactor;
    // A style made here belongs to the database that is working when Set is called, so the same
    // one should be working when Draw uses the id.
    m_idTextStyle = textStyleId.isValid()
                        ? textStyleId
                        : CTextStyleUtil::Add(L"坐标轴文字", L"txt.shx", L"gbcbig.shx", 0.7, Drawing());
}

void CCoordinateAxis::SetAxisInterval(double dXMin, double dXMax, double dYMin, double dYMax)
{
    // An X minimum above the X maximum counts as "no range" and makes Draw take the ranges from
    // the curves. Draw later overwrites these values with the rounded ones.
    m_dXMin = dXMin;
    m_dXMax = dXMax;
    m_dYMin = dYMin;
    m_dYMax = dYMax;
}

void CCoordinateAxis::SetDrawingName(const std::wstring& strName) { m_strDrawingName = strName; }

void CCoordinateAxis::AddCurve(const CCoordinateCurve& curve) { m_curves.push_back(curve); }

void CCoordinateAxis::AddXAxisLabelVert(const wchar_t* szText, const cad::Point2d& ptPosition)
{
    // A null text is stored as an empty one; such a marker still gets its vertical line in Draw,
    // just no text.
    m_labels.emplace_back(ptPosition, szText ? szText : L"");
}

void CCoordinateAxis::Draw(const cad::Point3d& ptOrigin, const wchar_t* szLayer)
{
    m_strLayer = szLayer ? szLayer : L"";
    // The initial 1e40 and -1e40 are the unset state. Just the X range is tested, but the scan
    // widens X and Y together.
    if (m_dXMin > m_dXMax)
        GetAxisMinMaxFromCurves();
    // Without curve points the ranges are still inverted here, so markers alone draw nothing. The
    // zero tests protect the divisions by scale and interval further on.
    if (m_dXMin > m_dXMax || m_dYMin > m_dYMax || m_dXScale == 0.0 || m_dYScale == 0.0 || m_dXInterval == 0.0 ||
        m_dYInterval == 0.0)
        return;
    int xCount = 0, yCount = 0;
    // Changes the member ranges in place, which the axes, curves and markers below all read;
    // moving it after any of them would shift them against each other.
    GetAxisInterval(m_dXMin, m_dXMax, m_dXInterval, xCount);
    GetAxisInterval(m_dYMin, m_dYMax, m_dYInterval, yCount);
    DrawXAxis(ptOrigin, xCount);
    DrawYAxis(ptOrigin, yCount);
    for (std::size_t k = 0; k < m_curves.size(); ++k)
        DrawCurve(m_curves[k], ptOrigin, static_cast<int>(k) + 1);

    const TextFormat f{m_dTextHeight, m_dWidthFactor, m_idTextStyle, m_strLayer};
    const double h = m_dTextHeight;
    const cad::Point2d origin2d(ptOrigin.x, ptOrigin.y);
    for (const CAxisLabel& label : m_labels) {
        const cad::Point2d top = Translate(label.m_ptPosition, origin2d);
        // The marker runs from the data point down past the X axis to 1.5 text heights below it;
        // its half-height text is centred under that end, at 2 text heights below.
        auto* line = new cad::Line(cad::Point3d(top, 0.0), cad::Point3d(top.x, ptOrigin.y - 1.5 * h, 0.0));
        line->setColorIndex(8);
        CDwgDatabaseUtil::PostToModelSpace(line, m_strLayer.c_str(), Drawing());
        if (!label.m_strText.empty())
            AddText(label.m_strText, top.x - Measure(label.m_strText, 0.5 * h, f).x / 2.0, ptOrigin.y - 2.0 * h,
                    0.5 * h, f);
    }
    if (!m_strDrawingName.empty())
        AddText(m_strDrawingName, ptOrigin.x, ptOrigin.y - 4.5 * h, 2.0 * h, f);
}

void CCoordinateAxis::DrawXAxis(const cad::Point3d& ptOrigin, double dXOffset, double dXMin, double dInterval,
                                double dScale, int nTickCount, int nDecimals, const std::wstring& strTitle,
                                double dTextHeight, double dWidthFactor, cad::ObjectId textStyleId,
                                const std::wstring& strLayer)
{
    const TextFormat f{dTextHeight, dWidthFactor, textStyleId, strLayer};
    const double h = dTextHeight;
    // The offset is added to the length as well as to the ticks, so one interval is left between
    // the last tick and the arrow tip.
    const cad::Point3d end = DrawAxisLine(ptOrigin, 0.0, ((nTickCount + 1) * dInterval + dXOffset) / dScale,
                                          dInterval, dScale, strLayer);
    if (!strTitle.empty())
        AddText(strTitle, end.x, end.y - 1.8 * h, 1.2 * h, f);
    for (int i = 0; i <= nTickCount; ++i) {
        // Same mapping as TranslatePoint, so ticks and curves line up. With origin x 100, minimum
        // 20, offset 5, interval 10 and scale 2, tick 2 is labelled 40 and sits at 100 + (20 + 5)
        // / 2 = 112.5, where a point with x = 40 lands too.
        const cad::Point3d p(ptOrigin.x + (i * dInterval + dXOffset) / dScale, ptOrigin.y, 0.0);
        AddLine(p, cad::Point3d(p.x, p.y + 0.25 * h, 0.0), strLayer);
        const std::wstring label = CConvertUtil::ToString(dXMin + i * dInterval, nDecimals, false);
        const cad::Point2d box = Measure(label, h, f);
        AddText(label, p.x - box.x / 2.0, p.y - 1.2 * box.y, h, f);
    }
}

void CCoordinateAxis::DrawYAxis(const cad::Point3d& ptOrigin, double dYMin, double dInterval, double dScale,
                                int nTickCount, int nDecimals, const std::wstring& strTitle, double dTextHeight,
                                double dWidthFactor, cad::ObjectId textStyleId, const std::wstring& strLayer,
                                bool bUpward)
{
    const TextFormat f{dTextHeight, dWidthFactor, textStyleId, strLayer};
    const double h = dTextHeight;
    // Flips the axis angle and the tick steps together; the labels grow away from the origin in
    // both directions.
    const double sense = bUpward ? 1.0 : -1.0;
    const cad::Point3d end = DrawAxisLine(ptOrigin, sense * CMathUtil::PI() / 2.0,
                                          (nTickCount + 1) * dInterval / dScale, dInterval, dScale, strLayer);
    if (!strTitle.empty()) {
        // The title is turned 90 degrees and runs upward from its insertion point. On a downward
        // axis it starts its own length lower, so that it ends at the axis tip instead of running
        // beyond it.
        const double drop = bUpward ? 0.0 : Measure(strTitle, 1.2 * h, f).x;
        AddText(strTitle, end.x - 0.24 * h, end.y - drop, 1.2 * h, f, CMathUtil::PI() / 2.0);
    }
    for (int i = 0; i <= nTickCount; ++i) {
        const cad::Point3d p(ptOrigin.x, ptOrigin.y + sense * i * dInterval / dScale, 0.0);
        AddLine(p, cad::Point3d(p.x + 0.25 * h, p.y, 0.0), strLayer);
        const std::wstring label = CConvertUtil::ToString(dYMin + i * dInterval, nDecimals, false);
        const cad::Point2d box = Measure(label, h, f);
        // Right-aligned: moved left by the label's full width plus a gap of a fifth of its height,
        // and down by half its height to centre it on the tick.
        AddText(label, p.x - box.x - 0.2 * box.y, p.y - 0.5 * box.y, h, f);
    }
}

void CCoordinateAxis::TranslatePoint(const cad::Point2d& pt, const cad::Point2d& ptOrigin, double dXMin,
                                     double dXOffset, double dXScale, double dYMin, double dYScale,
                                     cad::Point2d& ptResult)
{
    // The whole point is computed before it is assigned, so pt and ptResult may be the same
    // object, as TranslatePoints relies on to work in place.
    ptResult = cad::Point2d(ptOrigin.x + (pt.x - dXMin + dXOffset) / dXScale, ptOrigin.y + (pt.y - dYMin) / dYScale);
}

void CCoordinateAxis::TranslatePoints(const cad::Point2d& ptOrigin, double dXMin, double dXOffset, double dXScale,
                                      double dYMin, double dYScale, cad::Point2dArray& points)
{
    for (cad::Point2d& p : points)
        TranslatePoint(p, ptOrigin, dXMin, dXOffset, dXScale, dYMin, dYScale, p);
}

void CCoordinateAxis::GetAxisMinMaxFromCurves()
{
    for (const CCoordinateCurve& curve : m_curves)
        for (const cad::Point2d& p : curve.m_points) {
            // Folds into the current values, so the inverted initial range is what lets the first
            // point set both ends.
            m_dXMin = std::min(m_dXMin, p.x);
            m_dXMax = std::max(m_dXMax, p.x);
            m_dYMin = std::min(m_dYMin, p.y);
            m_dYMax = std::max(m_dYMax, p.y);
        }
}

void CCoordinateAxis::GetAxisInterval(double& dMin, double& dMax, double dInterval, int& nCount)
{
    // Residuals are taken from absolute values, so the sign of each bound decides whether to
    // remove the residual or add what is missing. With GetResidual as the remainder, -7 to 12 at
    // interval 5 has residuals 2 and 2 and becomes -10 to 15, with a count of 5.
    const double a = std::fabs(dInterval);
    const double below = CMathUtil::GetResidual(std::fabs(dMin), a);
    dMin = dMin > 0.0 ? dMin - below : dMin - (dInterval - below);
    const double above = CMathUtil::GetResidual(std::fabs(dMax), a);
    dMax = dMax > 0.0 ? dMax + dInterval - above : dMax + above;
    const double q = (dMax - dMin) / dInterval;
    double d = std::floor(q);
    // Floating-point error can leave a quotient such as 3.9999999; plain floor would then lose the
    // last tick.
    if (q - d > 0.9)
        d = std::ceil(q);
    nCount = static_cast<int>(d);
}

cad::Point2d CCoordinateAxis::Translate(const cad::Point2d& pt, const cad::Point2d& ptOrigin) const
{
    cad::Point2d result;
    TranslatePoint(pt, ptOrigin, m_dXMin, m_dXOffset, m_dXScale, m_dYMin, m_dYScale, result);
    return result;
}

void CCoordinateAxis::DrawXAxis(const cad::Point3d& ptOrigin, int nTickCount) const
{
    DrawXAxis(ptOrigin, m_dXOffset, m_dXMin, m_dXInterval, m_dXScale, nTickCount, m_nXDecimals, m_strXTitle,
              m_dTextHeight, m_dWidthFactor, m_idTextStyle, m_strLayer);
}

void CCoordinateAxis::DrawYAxis(const cad::Point3d& ptOrigin, int nTickCount) const
{
    // A chart's own Y axis points upward, matching TranslatePoint, where larger y values lie
    // higher for a positive scale; the downward form is for direct callers of the static overload.
    DrawYAxis(ptOrigin, m_dYMin, m_dYInterval, m_dYScale, nTickCount, m_nYDecimals, m_strYTitle, m_dTextHeight,
              m_dWidthFactor, m_idTextStyle, m_strLayer, true);
}

void CCoordinateAxis::DrawCurve(const CCoordinateCurve& curve, const cad::Point3d& ptOrigin, int nColorIndex) const
{
    // Works on a copy, so the stored curve stays in data coordinates and can be drawn again at
    // another origin.
    cad::Point2dArray points = curve.m_points;
    TranslatePoints(cad::Point2d(ptOrigin.x, ptOrigin.y), m_dXMin, m_dXOffset, m_dXScale, m_dYMin, m_dYScale, points);
    // Has to come before points.back() below, which needs at least one point.
    if (points.empty())
        return;
    CEntityUtil::SetColor(CPolylineUtil::Add(points, 0.0, m_strLayer.c_str(), Drawing()), nColorIndex);
    if (curve.m_strCurveName.empty())
        return;
    const double h = m_dTextHeight;
    const TextFormat f{h, m_dWidthFactor, m_idTextStyle, m_strLayer};
    // The name starts one text height right of the last point, lowered by half a height to centre
    // on it, in the curve's own colour so the two can be matched.
    CEntityUtil::SetColor(AddText(curve.m_strCurveName, points.back().x + h, points.back().y - 0.5 * h, h, f),
                          nColorIndex);
}
