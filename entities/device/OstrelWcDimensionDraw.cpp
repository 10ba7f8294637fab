// Drawing and explode of the label: both lay the rows out the same way and
// then draw them or make texts of them.
#include "entities/device/OstrelWcDimension.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Vector2d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiTextStyle.h"

#include <cmath>

namespace {

// Stacked small texts ("{upper^lower}") of a row, against its height.
constexpr double kStackRatio = 0.25;

cad::Vector3d Direction(double dAngle) { return {std::cos(dAngle), std::sin(dAngle), 0.0}; }

} // namespace

bool OstrelWcDimension::IsLeftToRight() const
{
    if (!m_bLeadLine)
        return true;
    const cad::Vector3d ucsX = CConvertUtil::UcsToWcsVector(cad::Vector3d::kXAxis);
    const cad::Vector2d u(ucsX.x, ucsX.y);
    const cad::Vector2d r(std::cos(m_dRotation), std::sin(m_dRotation));
    // The angle between the two, in [0, π]: the rows read reversed past a
    // quarter turn.
    return r.angleTo(u) <= CMathUtil::PI() / 2.0;
}

std::vector<OstrelWcDimension::PlacedRow> OstrelWcDimension::PlaceRows(bool bLeftToRight,
                                                                      cad::ObjectId styleId) const
{
    const double pi = CMathUtil::PI();
    const double h = m_dTextHeight;
    const double m = GetMargin();
    const double reading = bLeftToRight ? m_dRotation : m_dRotation + pi;
    const cad::Point3d anchor = bLeftToRight ? CGePointUtil::PolarPoint(m_endPoint, m_dRotation, m)
                                             : CGePointUtil::PolarPoint(GetFarEnd(), m_dRotation + pi, m);
    const double up = reading + pi / 2.0;
    const double maxWidth = GetTextMaxWidth(styleId);
    std::vector<PlacedRow> rows;
    const auto n = static_cast<double>(m_topItems.size());
    for (std::size_t i = 0; i < m_topItems.size(); ++i) {
        const double rise = m + (n - 1.0 - static_cast<double>(i)) * (m + h);
        const std::wstring text = m_topItems[i].GetText();
        rows.push_back({text, PlaceRow(text, CGePointUtil::PolarPoint(anchor, up, rise), maxWidth, reading,
                                       bLeftToRight, styleId)});
    }
    for (std::size_t j = 0; j < m_bottomItems.size(); ++j) {
        const double drop = static_cast<double>(j + 1) * (m + h);
        const std::wstring text = m_bottomItems[j].GetText();
        rows.push_back({text, PlaceRow(text, CGePointUtil::PolarPoint(anchor, up, -drop), maxWidth, reading,
                                       bLeftToRight, styleId)});
    }
    return rows;
}

cad::Point3d OstrelWcDimension::PlaceRow(const std::wstring& strText, const cad::Point3d& ptRow, double dMaxWidth,
                                         double dReadingAngle, bool bLeftToRight, cad::ObjectId styleId) const
{
    const double w = CWorldDrawUtil::GetTextMinWidth(strText, styleId, m_dTextHeight, m_dWidthFactor, kStackRatio);
    if (!m_bLeadLine)
        return m_textAlignment == kMiddle ? CGePointUtil::PolarPoint(ptRow, m_dRotation, -w / 2.0) : ptRow;
    const double m = GetMargin();
    double shift = 0.0;
    switch (m_textAlignment) {
    case kStartEnd:
        // Read backwards, the row ends a margin before the elbow.
        shift = bLeftToRight ? 0.0 : m_dLength - m - (m + w);
        break;
    case kMiddle:
        // Centred in the column of the widest row, whichever way it reads.
        shift = (dMaxWidth - w) / 2.0;
        break;
    default:
        // Read backwards, the row starts at the far end already.
        shift = bLeftToRight ? dMaxWidth - w : 0.0;
        break;
    }
    cad::Point3d position = CGePointUtil::PolarPoint(ptRow, dReadingAngle, shift);
    position.z = 0.0;
    return position;
}

bool OstrelWcDimension::subWorldDraw(cad::GiWorldDraw* pWd)
{
    // Drawing only reads the label: a label without a style of its own is
    // drawn in the drawing's current one and keeps none.
    const cad::ObjectId styleId = GetDrawingTextStyle();
    if (m_bLeadLine)
        pWd->geometry().polyline(cad::Point3dArray{m_startPoint, m_endPoint, GetFarEnd()});
    const bool leftToRight = IsLeftToRight();
    const double reading = leftToRight ? m_dRotation : m_dRotation + CMathUtil::PI();
    cad::GiTextStyle rawStyle;
    if (!m_bLeadLine)
        CTextStyleUtil::GetAcGiTextStyle(styleId, m_dTextHeight, m_dWidthFactor, rawStyle);
    for (const PlacedRow& row : PlaceRows(leftToRight, styleId)) {
        if (m_bLeadLine)
            CWorldDrawUtil::DrawTextWithSubScript(pWd, row.text, styleId, row.position, m_dTextHeight,
                                                  m_dWidthFactor, kStackRatio, reading);
        else
            pWd->geometry().text(row.position, cad::Vector3d::kZAxis, Direction(m_dRotation), row.text, -1, true,
                                 rawStyle);
    }
    return true;
}

cad::Status OstrelWcDimension::subExplode(cad::EntityArray& entitySet) const
{
    const cad::ObjectId styleId = GetDrawingTextStyle();
    if (m_bLeadLine) {
        cad::Polyline* outline = GetPolyline();
        outline->setLayer(layerId());
        outline->setColorIndex(colorIndex());
        entitySet.push_back(outline);
    }
    // Explode reads the rotation as stored, without the current UCS.
    const double pi = CMathUtil::PI();
    const bool leftToRight = !(m_bLeadLine && m_dRotation > pi / 2.0 && m_dRotation < 3.0 * pi / 2.0);
    const double reading = leftToRight ? m_dRotation : m_dRotation + pi;
    for (const PlacedRow& row : PlaceRows(leftToRight, styleId)) {
        if (m_bLeadLine) {
            CWorldDrawUtil::DrawTextWithSubScript(row.text, styleId, layerId(), colorIndex(), row.position,
                                                  m_dTextHeight, m_dWidthFactor, kStackRatio, reading, entitySet);
            continue;
        }
        auto* text = new cad::Text(row.position, row.text, styleId, m_dTextHeight, m_dRotation);
        text->setWidthFactor(m_dWidthFactor);
        text->setLayer(layerId());
        text->setColorIndex(colorIndex());
        entitySet.push_back(text);
    }
    return cad::Status::ok;
}
