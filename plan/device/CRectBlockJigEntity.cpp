/*
 * Previews a rectangular array of devices while its second corner is dragged. The diagonal from
 * the first corner to the drag point is projected on the row direction and on its perpendicular,
 * CSeriesSpacing turns the two lengths into distances, and their combinations give the insert
 * points. CreateDevices draws the outline and passes the points to the base class, or refuses when
 * a length yields too many.
 */
#include "plan/device/CRectBlockJigEntity.h"

#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "plan/device/CSeriesSpacing.h"

#include <cmath>

CRectBlockJigEntity::CRectBlockJigEntity(const cad::Point3d& ptFirst, const cad::ObjectId& blockId, int nRows,
                                         int nColumns, double dRowSpacing, double dColumnSpacing, double dRowAngle,
                                         double dRotation, double dMargin, bool bCountFlag, bool bSpacingFlag,
                                         double dScale, const std::wstring& strLayer)
    : CSeriesBlockJigEntity(ptFirst, blockId, dScale, strLayer), m_nRows(nRows), m_nColumns(nColumns),
      m_dRowSpacing(dRowSpacing), m_dColumnSpacing(dColumnSpacing), m_dRowAngle(dRowAngle), m_dRotation(dRotation),
      m_dMargin(dMargin), m_bCountFlag(bCountFlag), m_bSpacingFlag(bSpacingFlag)
{
}

CRectBlockJigEntity::~CRectBlockJigEntity() = default;

cad::Point3dArray CRectBlockJigEntity::GetOutline() const
{
    const cad::Vector3d along(std::cos(m_dRowAngle), std::sin(m_dRowAngle), 0.0);
    const cad::Vector3d across(-along.y, along.x, 0.0);
    const cad::Vector3d diagonal(m_ptDrag.x - m_ptFirst.x, m_ptDrag.y - m_ptFirst.y, 0.0);
    // At row angle 0, with the first corner at (0, 0) and the drag point at (10, 4), F is (0, 4)
    // and G is (10, 0). The order runs round the rectangle, which CreateDevices relies on when it
    // closes the polyline.
    const cad::Point3d cornerF = m_ptFirst + across * diagonal.dotProduct(across);
    const cad::Point3d cornerG = m_ptFirst + along * diagonal.dotProduct(along);
    return {m_ptFirst, cornerF, m_ptDrag, cornerG};
}

bool CRectBlockJigEntity::GetInsertPoints(cad::Point3dArray& points)
{
    points.clear();
    // No drag yet is not an error: the result is true with no points, so nothing is refused.
    if (m_ptFirst == m_ptDrag)
        return true;
    const cad::Vector3d along(std::cos(m_dRowAngle), std::sin(m_dRowAngle), 0.0);
    const cad::Vector3d across(-along.y, along.x, 0.0);
    const cad::Vector3d diagonal(m_ptDrag.x - m_ptFirst.x, m_ptDrag.y - m_ptFirst.y, 0.0);
    const double acrossLength = diagonal.dotProduct(across);
    const double alongLength = diagonal.dotProduct(along);
    // The array grows towards the dragged corner; a side of no length keeps
    // the row angle's own directions.
    const cad::Vector3d rowStep = acrossLength < 0.0 ? -across : across;
    // Distances get absolute lengths, so the direction is carried by the step alone: dragging to
    // (-10, 4) at angle 0 spreads the columns over 10 along (-1, 0).
    const cad::Vector3d columnStep = alongLength < 0.0 ? -along : along;
    std::vector<double> rowDistances, columnDistances;
    if (!CSeriesSpacing::Distances(std::abs(acrossLength), m_nRows, m_dRowSpacing, m_dMargin, m_bCountFlag,
                                   m_bSpacingFlag, rowDistances) ||
        !CSeriesSpacing::Distances(std::abs(alongLength), m_nColumns, m_dColumnSpacing, m_dMargin, m_bCountFlag,
                                   m_bSpacingFlag, columnDistances))
        return false;
    points.reserve(rowDistances.size() * columnDistances.size());
    for (double rowDistance : rowDistances) {
        const cad::Point3d rowBase = m_ptFirst + rowStep * rowDistance;
        for (double columnDistance : columnDistances)
            points.push_back(rowBase + columnStep * columnDistance);
    }
    return true;
}

void CRectBlockJigEntity::CreateDevices(cad::GiWorldDraw* pWd)
{
    // The outline is drawn before the points are worked out, so it shows even when the array is
    // then refused. Without a pWd only the drawing of the outline is skipped.
    if (pWd) {
        cad::Point3dArray outline = GetOutline();
        outline.push_back(outline.front());
        pWd->geometry().polyline(outline);
    }
    cad::Point3dArray points;
    if (!GetInsertPoints(points)) {
        RefuseTooMany(pWd);
        return;
    }
    // Every device gets the same angle: the block rotation is measured from the row, not from the
    // x axis.
    CreateDevicesAt(points, std::vector<double>(points.size(), m_dRowAngle + m_dRotation), pWd, true);
}
