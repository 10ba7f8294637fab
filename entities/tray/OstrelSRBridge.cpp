// The reducer's fields, geometry and filing; drawing, transform and explode
// are in OstrelSRBridgeDraw.cpp.
#include "entities/tray/OstrelSRBridge.h"

#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFields.h"
#include "entities/tray/EntityFiling.h"

#include "appcommon/CEntityUtility.h"
#include "common/drawing/CDwgInUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Polyline3d.h"
#include "host/filer/DwgFiler.h"

#include <algorithm>
#include <cmath>

// Keeps the reducer's start point, direction, length, two widths and taper angle, and works out
// its shape from them on request. No derived value is stored, so a setter changes one field and
// the next GetBoundaryPoints call picks it up through GetEndPoint and GetStraightLength. The ten
// points that result feed the 3D polyline here and the drawing code, which relies on their order.
// The DWG record holds the same fields in a fixed sequence after the base's part.
CAD_RX_DEFINE_MEMBERS(OstrelSRBridge)

OstrelSRBridge::OstrelSRBridge() : m_dLength(5.0 * std::max(m_dStartWidth, m_dEndWidth)) {}

OstrelSRBridge::~OstrelSRBridge() = default;

void OstrelSRBridge::rxInit() { rxInit(nullptr); }

void OstrelSRBridge::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelSRBridge>(L"OstrelSRBridge", L"OstrelComponent", L"OSTRELSRBRIDGE",
                                                L"OstrelWeakCurrentDB", appNameChange);
}

// Accessors ---------------------------------------------------------------

void OstrelSRBridge::SetStartPoint(const cad::Point3d& pt) { EntityFields::Set(this, m_ptStart, pt); }

void OstrelSRBridge::SetDirection(const cad::Vector2d& direction) { EntityFields::Set(this, m_direction, direction); }

void OstrelSRBridge::SetLength(double dLength) { EntityFields::Set(this, m_dLength, dLength); }

// The length stays as it is; five times the wider width is only the constructor's choice. Going
// from 200 to 300 against an end width of 100 stretches the taper and shortens both straight
// sections instead.
void OstrelSRBridge::SetStartWidth(double dWidth) { EntityFields::Set(this, m_dStartWidth, dWidth); }

void OstrelSRBridge::SetEndWidth(double dWidth) { EntityFields::Set(this, m_dEndWidth, dWidth); }

void OstrelSRBridge::SetSRAngle(double dAngle) { EntityFields::Set(this, m_dSRAngle, dAngle); }

void OstrelSRBridge::SetThickness(double dThickness) { EntityFields::SetDrawn(this, m_dThickness, dThickness); }

void OstrelSRBridge::SetModelNumber(const wchar_t* szModelNumber)
{
    EntityFields::Set(this, m_strModelNumber, std::wstring(szModelNumber ? szModelNumber : L""));
}

// Geometry ----------------------------------------------------------------

cad::Point3d OstrelSRBridge::GetEndPoint() const
{
    // Uses only the angle of the direction, so (2, 0) gives the same end point as (1, 0).
    return CEntityUtility::GetPolarPoint(m_ptStart, m_direction.angle(), m_dLength);
}

// The absolute value gives a widening piece the same taper length as a narrowing one.
double OstrelSRBridge::GetWidthDifference() const { return std::abs(m_dStartWidth - m_dEndWidth); }

double OstrelSRBridge::GetSRLength() const
{
    // Near zero the division by the sine would grow without bound. The taper gets no length
    // instead, and each straight section takes half the piece.
    if (std::abs(m_dSRAngle) < 0.01)
        return 0.0;
    return GetWidthDifference() / std::sin(m_dSRAngle * CMathUtil::PI() / 180.0);
}

// With the default sizes the taper is 100 / sin 60° = 115.47 long, which leaves (1000 - 115.47) /
// 2 = 442.26 for each straight section.
double OstrelSRBridge::GetStraightLength() const { return (m_dLength - GetSRLength()) / 2.0; }

cad::Point3dArray OstrelSRBridge::GetBoundaryPoints() const
{
    const cad::Point3d ptEnd = GetEndPoint();
    const double dAlong = m_direction.angle();
    const double dBack = dAlong + CMathUtil::PI();
    const double dStraight = GetStraightLength();
    const cad::Point3d ptStartLeft = CEntityUtility::GetLeftOffsetPoint(m_ptStart, m_direction, m_dStartWidth / 2.0);
    const cad::Point3d ptEndLeft = CEntityUtility::GetLeftOffsetPoint(ptEnd, m_direction, m_dEndWidth / 2.0);
    const cad::Point3d ptEndRight = CEntityUtility::GetRightOffsetPoint(ptEnd, m_direction, m_dEndWidth / 2.0);
    const cad::Point3d ptStartRight = CEntityUtility::GetRightOffsetPoint(m_ptStart, m_direction, m_dStartWidth / 2.0);
    // From the origin along X with the default sizes, the left side is (0, 100), (442.26, 100),
    // (557.74, 50), (1000, 50), and the right side mirrors it. DrawWalls picks edges by index, so
    // adding or reordering points means changing kWallEdges too.
    return {m_ptStart,
            ptStartLeft,
            CEntityUtility::GetPolarPoint(ptStartLeft, dAlong, dStraight),
            CEntityUtility::GetPolarPoint(ptEndLeft, dBack, dStraight),
            ptEndLeft,
            ptEnd,
            ptEndRight,
            CEntityUtility::GetPolarPoint(ptEndRight, dBack, dStraight),
            CEntityUtility::GetPolarPoint(ptStartRight, dAlong, dStraight),
            ptStartRight};
}

cad::Polyline3d* OstrelSRBridge::Get3dBoundaryPolyline() const
{
    return new cad::Polyline3d(cad::Polyline3d::Type::simplePoly, GetBoundaryPoints(), true);
}

// Filing ------------------------------------------------------------------

cad::Status OstrelSRBridge::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The base's fields go out while the arguments are evaluated, so they precede whatever
    // WriteVersioned writes.
    return EntityFiling::WriteVersioned(pFiler, OstrelComponent::dwgOutFields(pFiler), kCurrentVersion, [&] {
        pFiler->writeString(m_strModelNumber);
        pFiler->writePoint3d(m_ptStart);
        pFiler->writeVector2d(m_direction);
        pFiler->writeDouble(m_dLength);
        pFiler->writeDouble(m_dStartWidth);
        pFiler->writeDouble(m_dEndWidth);
        pFiler->writeDouble(m_dSRAngle);
    });
}

cad::Status OstrelSRBridge::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    const cad::Status parentStatus = OstrelComponent::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kCurrentVersion, [&](std::uint16_t version) {
        // Reset before the version test, so a thickness set earlier on this object does not
        // survive a read.
        m_dThickness = kDefaultThickness;
        // A higher kCurrentVersion needs this test widened as well, or the fields of the new
        // records would stay unread.
        if (version != 1)
            return;
        // The reads follow the order of the writes in dwgOutFields; changing one side alone would
        // shift every later value.
        CDwgInUtil::ReadStringItem(pFiler, m_strModelNumber);
        pFiler->readPoint3d(&m_ptStart);
        pFiler->readVector2d(&m_direction);
        pFiler->readDouble(&m_dLength);
        pFiler->readDouble(&m_dStartWidth);
        pFiler->readDouble(&m_dEndWidth);
        pFiler->readDouble(&m_dSRAngle);
    });
}

cad::Status OstrelSRBridge::dxfOutFields(cad::DxfFiler* pFiler) const
{
    return EntityFiling::DxfOutVersion(this, pFiler, L"OstrelSRBridge", kCurrentVersion);
}

cad::Status OstrelSRBridge::dxfInFields(cad::DxfFiler* pFiler)
{
    return EntityFiling::DxfInVersion(this, pFiler, L"OstrelSRBridge", kCurrentVersion);
}
