/*
 * Spreads devices along the arc through a start, a dragged and an end point, and draws them while
 * the point moves. CreateDevices drives the work: GetArc finds the circle, GetInsertPoints turns
 * distances along it into positions and angles, and the base class methods place the blocks and
 * wires. The circle is worked out from the current drag point on each call, so no arc is stored
 * between calls.
 */
#include "plan/device/CArcBlockJigEntity.h"

#include "common/geometry/CLineUtil.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "plan/device/CSeriesSpacing.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Three points closer to one line than this, relative to their spread,
// give no circle worth placing devices on.
constexpr double kArcCollinearTolerance = 1e-9;

// Gives the counter-clockwise way between two angles, above 0 and up to 2 pi. From 3 pi/4 to -3
// pi/4 the difference is -3 pi/2, and one added turn makes it pi/2. Equal angles give a full turn.
double NormalizedSweep(double dFrom, double dTo)
{
    double sweep = std::fmod(dTo - dFrom, kTwoPi);
    if (sweep <= 0.0)
        sweep += kTwoPi;
    return sweep;
}

} // namespace

CArcBlockJigEntity::CArcBlockJigEntity(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                       const cad::ObjectId& blockId, int nCount, double dSpacing, double dRotation,
                                       double dMargin, bool bCountMode, double dScale, bool bConnectWires,
                                       const std::wstring& strLayer)
    : CSeriesBlockJigEntity(ptStart, blockId, dScale, strLayer), m_ptEnd(ptEnd), m_nCount(nCount),
      m_dSpacing(dSpacing), m_dRotation(dRotation), m_dMargin(dMargin), m_bCountMode(bCountMode),
      m_bConnectWires(bConnectWires)
{
}

CArcBlockJigEntity::~CArcBlockJigEntity() = default;

bool CArcBlockJigEntity::GetArc(cad::Point2d& centre, double& dRadius, double& dStartAngle, double& dSweep) const
{
    const cad::Point2d a(m_ptFirst.x, m_ptFirst.y), b(m_ptEnd.x, m_ptEnd.y), c(m_ptDrag.x, m_ptDrag.y);
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double cross = bx * cy - by * cx;
    const double spread = std::hypot(bx, by) * std::hypot(cx, cy);
    // cross / spread is the sine of the angle at the start point, so the test does not depend on
    // the size of the drawing. A start point that coincides with another makes spread zero; an end
    // point under the drag point makes cross zero. Past this test the divisions by cross and by
    // the radius are sound.
    if (spread == 0.0 || std::abs(cross) <= kArcCollinearTolerance * spread)
        return false;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    // The circle's centre relative to the start point, so its length is the radius. For a (0,0), b
    // (2,0) and c (1,1), cross is 2, b2 is 4 and c2 is 2, which gives (1,0) and radius 1.
    const double ux = (cy * b2 - by * c2) / (2.0 * cross), uy = (bx * c2 - cx * b2) / (2.0 * cross);
    centre = cad::Point2d(a.x + ux, a.y + uy);
    dRadius = std::hypot(ux, uy);
    double a0 = std::atan2(a.y - centre.y, a.x - centre.x);
    double a1 = std::atan2(b.y - centre.y, b.x - centre.x);
    // Counter-clockwise from the start when the third point lies to the
    // right of the chord, from the end when it lies to the left: either way
    // the arc passes through the third point, and its sweep is the whole
    // angle from one end to the other.
    if (CLineUtil::PtInLeftOfLine(a, b, c, 1e-7) == 1)
        std::swap(a0, a1);
    // After a swap this angle belongs to the end point, so distances along the arc then count from
    // there.
    dStartAngle = a0;
    dSweep = NormalizedSweep(a0, a1);
    return true;
}

bool CArcBlockJigEntity::GetInsertPoints(cad::Point3dArray& points, std::vector<double>& angles)
{
    // Cleared before the first test, so a false result leaves both arrays empty.
    points.clear();
    angles.clear();
    cad::Point2d centre;
    double radius = 0.0, startAngle = 0.0, sweep = 0.0;
    if (!GetArc(centre, radius, startAngle, sweep))
        return false;
    std::vector<double> distances;
    if (!CSeriesSpacing::Distances(sweep * radius, m_nCount, m_dSpacing, m_dMargin, m_bCountMode, distances))
        return false;
    for (double distance : distances) {
        // Arc length over radius is the angle in radians: 500 along a radius of 1000 turns by 0.5.
        const double angle = startAngle + distance / radius;
        angles.push_back(angle);
        points.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0.0);
    }
    return true;
}

void CArcBlockJigEntity::DrawGuides(cad::GiWorldDraw* pWd, const cad::Point2d& centre, double dRadius,
                                    double dStartAngle, double dSweep) const
{
    const cad::Point3d centre3d(centre.x, centre.y, 0.0);
    const cad::Vector3d startVector(std::cos(dStartAngle), std::sin(dStartAngle), 0.0);
    pWd->geometry().circularArc(centre3d, dRadius, cad::Vector3d::kZAxis, startVector, dSweep);
    const cad::Point3d middle = CLineUtil::GetMiddlePoint(m_ptFirst, m_ptEnd);
    const cad::Point3d guide[2] = {cad::Point3d(middle.x, middle.y, 0.0), m_ptDrag};
    pWd->geometry().polyline(2, guide);
}

void CArcBlockJigEntity::CreateDevices(cad::GiWorldDraw* pWd)
{
    cad::Point2d centre;
    double radius = 0.0, startAngle = 0.0, sweep = 0.0;
    const bool hasArc = GetArc(centre, radius, startAngle, sweep);
    if (pWd && hasArc)
        DrawGuides(pWd, centre, radius, startAngle, sweep);
    cad::Point3dArray points;
    std::vector<double> angles;
    if (!GetInsertPoints(points, angles)) {
        // GetInsertPoints also fails when there is no arc, which is normal during a drag and
        // passes silently. With an arc the failure came from the spacing, and that is reported.
        if (hasArc)
            RefuseTooMany(pWd);
        return;
    }
    std::vector<double> rotations;
    // The angle points from the centre outwards; less a quarter turn it follows the tangent. A
    // device at the top of the circle, at pi/2, keeps just the chosen rotation.
    for (double angle : angles)
        rotations.push_back(angle - std::numbers::pi / 2.0 + m_dRotation);
    CreateDevicesAt(points, rotations, pWd);
    // A polyline bulge is the tangent of a quarter of the arc's angle, so the wires follow the
    // circle: steps of pi/2 give about 0.414. The first gap stands for the whole run, and a single
    // device gives 0.
    const double stepAngle = points.size() > 1 ? angles[1] - angles[0] : 0.0;
    CreateWires(points, std::tan(stepAngle / 4.0), m_bConnectWires, pWd);
}
