/*
 * Turns the segment from the first point to the drag point into device positions and one common
 * direction, then draws devices and wires there. GetInsertPoints works everything out anew from
 * the present drag point, and CreateDevices relies on the direction it leaves in m_dDirection.
 */
#include "plan/device/CLineBlockJigEntity.h"

#include "plan/device/CSeriesSpacing.h"

#include <cmath>
#include <numbers>

CLineBlockJigEntity::CLineBlockJigEntity(const cad::Point3d& ptStart, const cad::ObjectId& blockId, int nCount,
                                         double dSpacing, double dRotation, double dMargin, bool bCountMode,
                                         double dScale, bool bConnectWires, const std::wstring& strLayer)
    : CSeriesBlockJigEntity(ptStart, blockId, dScale, strLayer), m_nCount(nCount), m_dSpacing(dSpacing),
      m_dRotation(dRotation), m_dMargin(dMargin), m_bCountMode(bCountMode), m_bConnectWires(bConnectWires)
{
}

CLineBlockJigEntity::~CLineBlockJigEntity() = default;

bool CLineBlockJigEntity::GetInsertPoints(cad::Point3dArray& points)
{
    points.clear();
    const cad::Vector3d along = m_ptDrag - m_ptFirst;
    const double length = along.length();
    std::vector<double> distances;
    const bool fits = CSeriesSpacing::Distances(length, m_nCount, m_dSpacing, m_dMargin, m_bCountMode, distances);
    // A run of no length has no direction: its devices keep the block
    // rotation, all on the start point.
    const double direction = std::atan2(along.y, along.x);
    // atan2 answers between -pi and pi; negative angles get a full turn, so a segment pointing
    // straight down gives 3pi/2 instead of -pi/2.
    m_dDirection = direction < 0.0 ? direction + 2.0 * std::numbers::pi : direction;
    // With along (300, 400) the length is 500, and a distance of 100 gives the offset (60, 80).
    // The length test keeps a zero length out of the division.
    for (double distance : distances)
        points.push_back(length > 0.0 ? m_ptFirst + along * (distance / length) : m_ptFirst);
    return fits;
}

void CLineBlockJigEntity::CreateDevices(cad::GiWorldDraw* pWd)
{
    cad::Point3dArray points;
    if (!GetInsertPoints(points)) {
        RefuseTooMany(pWd);
        return;
    }
    CreateDevicesAt(points, std::vector<double>(points.size(), m_dDirection + m_dRotation), pWd);
    CreateWires(points, 0.0, m_bConnectWires, pWd);
}
