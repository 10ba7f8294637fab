/*
 * Holds what the tray fittings share: a centre point, a start angle, the sizes and the branch end
 * points derived from them, along with drawing, exploding, transforming and filing. A derived
 * fitting supplies its shape through virtual methods such as IsLevel, UpdateVerts and
 * GetBoundaryPoints, and the code here decides when to call them. The branch ends are stored, not
 * computed on demand, so a change to the values they depend on has to be followed by UpdateVerts.
 * Drawing splits first by regeneration type and then by level or riser, and filing puts the shared
 * fields ahead of the fitting's own.
 */
#include "entities/tray/OstrelLink.h"

#include "entities/tray/CDrawingUtility.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"
#include "entities/tray/LinkPlanPen.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgInUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline3d.h"
#include "host/filer/DwgFiler.h"
#include "host/gi/GiCommonDraw.h"
#include "host/geometry/Vector2d.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>
#include <memory>
#include <numbers>

CAD_RX_DEFINE_MEMBERS(OstrelLink)

namespace {

// OstrelLink's drawing-file form has its own spelling of the message.
constexpr const wchar_t* kLinkMissingVersionMessage = L"Error: expected object version group code %d";

} // namespace

OstrelLink::OstrelLink() = default;

OstrelLink::~OstrelLink() = default;

void OstrelLink::rxInit() { rxInit(nullptr); }

void OstrelLink::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::RegisterAbstract(L"OstrelLink", L"OstrelComponent", appNameChange);
}

// Branch end points ---------------------------------------------------------

cad::Point3dArray OstrelLink::GetBranchEndpoints() const { return m_verts; }

// An index out of range, or a list still empty, gives the centre point, so callers get a leg of no
// length and need no check of their own.
cad::Point3d OstrelLink::GetVert(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_verts.size())
        return m_centerPoint;
    return m_verts[static_cast<std::size_t>(index)];
}

cad::Point3dArray OstrelLink::GetVerts() const { return m_verts; }

std::wstring OstrelLink::GetLinkType() const { return L""; }

// Accessors -----------------------------------------------------------------

cad::Point3d OstrelLink::GetCenterPoint() const
{
    // When reading is refused the result is a default point, and the size getters below return 0.0
    // likewise, so a caller cannot tell a refusal from a real zero.
    return assertReadEnabled() == cad::Status::ok ? m_centerPoint : cad::Point3d();
}

void OstrelLink::SetCenterPoint(const cad::Point3d& pt)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_centerPoint = pt;
    // The branch ends are absolute points, so they would stay behind at the old place without
    // this.
    UpdateVerts();
}

double OstrelLink::GetLength() const { return assertReadEnabled() == cad::Status::ok ? m_dLength : 0.0; }

double OstrelLink::GetLength1() const { return assertReadEnabled() == cad::Status::ok ? m_dLength1 : 0.0; }

double OstrelLink::GetWidth() const { return assertReadEnabled() == cad::Status::ok ? m_dWidth : 0.0; }

double OstrelLink::GetThickness() const { return assertReadEnabled() == cad::Status::ok ? m_dThickness : 0.0; }

void OstrelLink::SetElevation(double dElevation)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_centerPoint.z = dElevation;
}

bool OstrelLink::GetIsDrawCenterLine() const
{
    return assertReadEnabled() == cad::Status::ok && m_bDrawCenterLine;
}

void OstrelLink::SetIsDrawCenterLine(bool bDraw)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_bDrawCenterLine = bDraw;
    recordGraphicsModified();
}

void OstrelLink::SetCenterLineWidth(double dWidth)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_dCenterLineWidth = dWidth;
}

void OstrelLink::SetLineWidth(double dWidth)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_dLineWidth = dWidth;
}

void OstrelLink::SetShowWidth(double dShowWidth)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_dShowWidth = dShowWidth;
    UpdateVerts();
}

void OstrelLink::SetDisplayStyle(short nStyle)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_nDisplayStyle = nStyle;
}

void OstrelLink::SetSpec(const wchar_t* szSpec)
{
    // A null pointer is stored as an empty spec, since a string cannot be assigned from null.
    if (assertWriteEnabled() == cad::Status::ok)
        m_strSpec = szSpec ? szSpec : L"";
}

void OstrelLink::SetHasCover(bool bHasCover)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_bHasCover = bHasCover;
}

// A show width of zero or less means that none is set, and the real width is drawn.
double OstrelLink::GetShowWidth() const { return m_dShowWidth > 0.0 ? m_dShowWidth : m_dWidth; }

// The length is scaled by the same ratio as the width, so the fitting keeps its proportions in
// plan: length 400, width 200 and show width 100 give 200. A negative show width, or a real width
// too near zero to divide by, leaves the length as it is.
double OstrelLink::GetShowLength() const
{
    if (m_dShowWidth < 0.0 || std::abs(m_dWidth) < 1e-5)
        return m_dLength;
    return m_dLength * m_dShowWidth / m_dWidth;
}

double OstrelLink::GetShowLength1() const
{
    if (m_dShowWidth < 0.0 || std::abs(m_dWidth) < 1e-5)
        return m_dLength1;
    return m_dLength1 * m_dShowWidth / m_dWidth;
}

// Left and right are as seen looking along the start angle. With start angle 0 and a show width of
// 100, the origin gives (0, 50) on the left and (0, -50) on the right.
cad::Point3d OstrelLink::GetSidePoint(const cad::Point3d& pt, bool bLeft) const
{
    const double quarter = std::numbers::pi / 2.0;
    return CGePointUtil::PolarPoint(pt, m_dStartAngle + (bLeft ? quarter : -quarter), GetShowWidth() / 2.0);
}

// The corners go round the outline, up the left side and back down the right, so that a closed
// polyline through them does not cross itself. Both ends are offset square to the start angle and
// not to the line between the points, so the two points should lie along that angle.
cad::Point3dArray OstrelLink::GetPlanRectangle(const cad::Point3d& ptFrom, const cad::Point3d& ptTo) const
{
    return {GetSidePoint(ptFrom, true), GetSidePoint(ptTo, true), GetSidePoint(ptTo, false),
            GetSidePoint(ptFrom, false)};
}

// Stores the values only: write access is not checked, the branch ends are not rebuilt and the
// show width is left alone. The caller has to see to UpdateVerts once its own fields are set too.
void OstrelLink::SetGeometry(const cad::Point3d& ptCenter, double dLength, double dLength1, double dWidth,
                             double dThickness, double dStartAngle)
{
    m_centerPoint = ptCenter;
    m_dLength = dLength;
    m_dLength1 = dLength1;
    m_dWidth = dWidth;
    m_dThickness = dThickness;
    m_dStartAngle = dStartAngle;
}

// Outlines ------------------------------------------------------------------

cad::Polyline* OstrelLink::GetBoundaryPolyline() const
{
    // The outline is flattened to plan by dropping z. The polyline is new on each call and belongs
    // to the caller; the host operations below hold it in a unique_ptr.
    cad::Point2dArray points;
    for (const cad::Point3d& pt : GetBoundaryPoints())
        points.emplace_back(pt.x, pt.y);
    return CPolylineUtil::NewPolyline(points, true);
}

cad::Polyline3d* OstrelLink::Get3dBoundaryPolyline() const
{
    // Keeps the z of the boundary points, unlike the plan outline. The caller owns the result.
    return new cad::Polyline3d(cad::Polyline3d::Type::simplePoly, GetBoundaryPoints(), true);
}

void OstrelLink::ListWithStartAngle() const
{
    cad::print(L"\n起始角度:%f", CConvertUtil::RadianToAngle(m_dStartAngle));
    cad::Entity::subList();
}

// 3D forms ------------------------------------------------------------------

cad::Point3dArray OstrelLink::CornerChain(const cad::Point3d& p, const cad::Point3d& p1, const cad::Point3d& q1,
                                          const cad::Point3d& q, bool bArc, double dBulge)
{
    cad::Point3dArray chain{p};
    if (bArc) {
        // The arc is asked for from q1 to p1, the direction the bulge is given for, and then added
        // in reverse so that the chain still runs from p to q. Added unreversed, it would jump to
        // the far end of the corner and double back.
        const cad::Point3dArray arc = CDrawingUtility::GetArcPoints(q1, p1, dBulge);
        chain.insert(chain.end(), arc.rbegin(), arc.rend());
    } else {
        chain.insert(chain.end(), {p1, q1});
    }
    chain.push_back(q);
    return chain;
}

void OstrelLink::DrawBody(cad::GiWorldDraw* pWd, const std::vector<cad::Point3dArray>& chains,
                          const cad::Matrix3d& frame) const
{
    // The chains are joined end to end into one floor polygon, so each has to start beside the
    // point where the one before it ended. The level elbow does this by running its inner chain
    // from branch 0 to branch 1 and its outer chain back again.
    cad::Point3dArray floor;
    for (const cad::Point3dArray& chain : chains) {
        // One wall stands between each two neighbouring points, so a chain of four points gives
        // three walls. No wall is drawn from one chain to the next, which leaves the branch ends
        // open.
        for (std::size_t i = 1; i < chain.size(); ++i)
            CDrawingUtility::DrawVerticalFace(pWd, chain[i - 1], chain[i], m_dThickness, frame);
        floor.insert(floor.end(), chain.begin(), chain.end());
    }
    CDrawingUtility::DrawTransformedFace(pWd, floor, frame);
    if (m_bHasCover)
        CDrawingUtility::DrawTransformedFace(pWd, CDrawingUtility::OffsetPointsZ(floor, m_dThickness), frame);
}

// Makes the same walls as DrawBody, but takes the floor already divided into fans and quads,
// because a 3D face has at most four corners and cannot hold the whole outline.
void OstrelLink::ExportBody(const std::vector<cad::Point3dArray>& chains, const std::vector<ArcFan>& fans,
                            const std::vector<cad::Point3dArray>& quads, const cad::Matrix3d& frame) const
{
    const std::wstring layerName = layer();
    for (const cad::Point3dArray& chain : chains)
        for (std::size_t i = 1; i < chain.size(); ++i)
            CDrawingUtility::ExportVerticalFace(chain[i - 1], chain[i], m_dThickness, frame, layerName.c_str());
    const auto exportFloor = [&](double z) {
        for (const ArcFan& fan : fans) {
            // The three points are packed into a list to be raised together and are taken out
            // again by position, so the order here and the indexes in the next call must agree.
            const cad::Point3dArray raised = CDrawingUtility::OffsetPointsZ({fan.apex, fan.arcEnd, fan.arcStart}, z);
            CDrawingUtility::ExportArcFaces(raised[0], raised[1], raised[2], frame, 256, layerName.c_str());
        }
        for (const cad::Point3dArray& quad : quads)
            CDrawingUtility::ExportTransformedFace(CDrawingUtility::OffsetPointsZ(quad, z), frame, layerName.c_str());
    };
    exportFloor(0.0);
    // The cover repeats the floor's pieces at the top of the walls.
    if (m_bHasCover)
        exportFloor(m_dThickness);
}

// Host operations -----------------------------------------------------------

void OstrelLink::DrawRiserPlan(cad::GiWorldDraw*) const {}

// Normal display, exploding and the picture saved for proxies get the flat plan symbol; hide,
// shade and render get the 3D body. Any other regeneration type draws nothing.
bool OstrelLink::subWorldDraw(cad::GiWorldDraw* pWd)
{
    switch (pWd->regenType()) {
    case cad::RegenType::standardDisplay:
    case cad::RegenType::forExplode:
    case cad::RegenType::saveWorldDrawForProxy:
        if (IsLevel())
            DrawIn2dWireframe(LinkPlanPen(pWd, m_centerPoint.z));
        else
            DrawRiserPlan(pWd);
        break;
    case cad::RegenType::hideOrShadeCommand:
    case cad::RegenType::renderCommand:
        DrawIn3dFacets(pWd);
        break;
    case cad::RegenType::other:
        break;
    }
    return true;
}

cad::Status OstrelLink::subExplode(cad::EntityArray& entitySet) const
{
    // Riser fittings leave exploding to the host. A level fitting runs its own plan drawing again
    // with a pen built on the entity set, so a change to DrawIn2dWireframe changes the exploded
    // result as well.
    if (!IsLevel())
        return cad::Entity::subExplode(entitySet);
    DrawIn2dWireframe(LinkPlanPen(this, entitySet, m_centerPoint.z));
    return cad::Status::ok;
}

cad::Status OstrelLink::subGetGeomExtents(cad::Extents3d& extents) const
{
    // The extents are those of the temporary plan outline, so they follow GetBoundaryPoints and
    // not the lines actually drawn.
    const std::unique_ptr<cad::Polyline> outline(GetBoundaryPolyline());
    return outline->getGeomExtents(extents);
}

cad::Status OstrelLink::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                          const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                          const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                          cad::IntArray& geomIds) const
{
    const std::unique_ptr<cad::Polyline> outline(GetBoundaryPolyline());
    // Snapping works on the outline's geometry. The status of this call is not passed on, so a
    // query that finds nothing still ends in ok.
    outline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return cad::Status::ok;
}

// Reports success without moving anything, so dragging a grip leaves the fitting as it was.
cad::Status OstrelLink::subMoveGripPointsAt(const cad::IntArray&, const cad::Vector3d&) { return cad::Status::ok; }

cad::Status OstrelLink::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    cad::Matrix3d plan = xform;
    // The matrix's z scale and z shift are taken out, so a move by (10, 20, 30) shifts the fitting
    // by 10 and 20 in plan and keeps its elevation.
    plan(2, 2) = 1.0;
    plan(2, 3) = 0.0;
    // Branch end 0 carries the direction through the transform, so it must be read before
    // UpdateVerts replaces it. For a quarter turn about the origin, a centre at (100, 0) with its
    // branch end at (300, 0) becomes (0, 100) and (0, 300), and the start angle comes out as π/2.
    const cad::Point3d vert0 = plan * GetVert(0);
    m_centerPoint = plan * m_centerPoint;
    m_dStartAngle = cad::Vector2d(vert0.x - m_centerPoint.x, vert0.y - m_centerPoint.y).angle();
    // The scale comes from the matrix as given, not from the altered copy. Line widths are not
    // scaled with the sizes.
    const double scale = xform.scale();
    m_dLength *= scale;
    m_dLength1 *= scale;
    m_dWidth *= scale;
    m_dShowWidth *= scale;
    m_dThickness *= scale;
    UpdateVerts();
    return cad::Status::ok;
}

// Filing --------------------------------------------------------------------

cad::Status OstrelLink::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The parent's fields are written while the arguments are evaluated, so they come ahead of
    // everything in the lambda. The order of the writes is the file format: ReadFields has to
    // follow it item by item, and a change to it needs a new version number.
    return EntityFiling::WriteVersioned(pFiler, OstrelComponent::dwgOutFields(pFiler), kCurrentVersion, [&] {
        pFiler->writePoint3d(m_centerPoint);
        for (const double value :
             {m_dStartAngle, m_dLength, m_dLength1, m_dWidth, m_dShowWidth, m_dThickness, m_dLineWidth})
            pFiler->writeDouble(value);
        pFiler->writeBool(m_bDrawCenterLine);
        pFiler->writeDouble(m_dCenterLineWidth);
        pFiler->writeString(m_strSpec);
        pFiler->writeInt16(m_nDisplayStyle);
        pFiler->writeBool(m_bHasCover);
    });
}

cad::Status OstrelLink::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    const cad::Status parentStatus = OstrelComponent::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kCurrentVersion, [&](std::uint16_t version) {
        // With any other version number the shared fields keep the values they had. The branch
        // ends are not rebuilt here, because the fitting's own fields are still to come;
        // InFittingFields does that.
        if (version == 1 || version == 2)
            ReadFields(pFiler, version);
    });
}

// Version 1 held a 16-bit value after the centre-line width that nothing
// uses any more.
void OstrelLink::ReadFields(cad::DwgFiler* pFiler, std::uint16_t version)
{
    pFiler->readPoint3d(&m_centerPoint);
    for (double* value : {&m_dStartAngle, &m_dLength, &m_dLength1, &m_dWidth, &m_dShowWidth, &m_dThickness,
                          &m_dLineWidth})
        pFiler->readDouble(value);
    pFiler->readBool(&m_bDrawCenterLine);
    pFiler->readDouble(&m_dCenterLineWidth);
    if (version == 1) {
        std::int16_t dropped = 0;
        // The value has to be read even though it is thrown away, or the spec and all that follows
        // would be read from the wrong position.
        pFiler->readInt16(&dropped);
    }
    CDwgInUtil::ReadStringItem(pFiler, m_strSpec);
    pFiler->readInt16(&m_nDisplayStyle);
    pFiler->readBool(&m_bHasCover);
}

cad::Status OstrelLink::OutFittingFields(cad::DwgFiler* pFiler, std::uint16_t version,
                                         const std::function<void()>& writeFields) const
{
    assertReadEnabled();
    // The qualified call files the shared fields without going through the virtual override of the
    // derived fitting. The fitting's version is separate from the shared one, so either can be
    // raised alone.
    return EntityFiling::WriteVersioned(pFiler, OstrelLink::dwgOutFields(pFiler), version, writeFields);
}

cad::Status OstrelLink::InFittingFields(cad::DwgFiler* pFiler, std::uint16_t currentVersion,
                                        const std::function<void(std::uint16_t version)>& readFields)
{
    assertWriteEnabled();
    const cad::Status parentStatus = OstrelLink::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, currentVersion, [&](std::uint16_t version) {
        if (version >= 1)
            readFields(version);
        // Has to come last: the branch ends depend on the shared fields and on the fitting's own,
        // such as its kind and sweep. It also runs for version 0, where no fitting fields are
        // read.
        UpdateVerts();
    });
}

std::int32_t OstrelLink::ReadKind(cad::DwgFiler* pFiler, std::int32_t kind)
{
    // The kind is filed in 16 bits though it is held in 32. Starting from the current kind means
    // that a read which leaves the variable untouched returns it unchanged. The result is not
    // checked against the known kinds, so the fitting must cope with one outside its table.
    auto filed = static_cast<std::int16_t>(kind);
    pFiler->readInt16(&filed);
    return filed;
}

void OstrelLink::WriteCaps(cad::DwgFiler* pFiler, std::span<const bool> caps)
{
    // No count is written, so ReadCaps must be given a span of the same size, or the fields after
    // it shift.
    for (const bool cap : caps)
        pFiler->writeBool(cap);
}

void OstrelLink::ReadCaps(cad::DwgFiler* pFiler, std::span<bool> caps)
{
    for (bool& cap : caps)
        pFiler->readBool(&cap);
}

void OstrelLink::SetCap(std::span<bool> caps, int index, bool bDraw)
{
    // An index outside the span is ignored. The test for a negative index comes before the cast,
    // which would turn it into a huge position.
    if (assertWriteEnabled() == cad::Status::ok && index >= 0 && index < static_cast<int>(caps.size()))
        caps[static_cast<std::size_t>(index)] = bDraw;
}

cad::Status OstrelLink::dxfOutFields(cad::DxfFiler* pFiler) const
{
    // The class name and version given here are the same pair that dxfInFields passes when
    // reading, so they have to change together.
    return EntityFiling::DxfOutVersion(this, pFiler, L"OstrelLink", kCurrentVersion);
}

cad::Status OstrelLink::dxfInFields(cad::DxfFiler* pFiler)
{
    return EntityFiling::DxfInVersion(this, pFiler, L"OstrelLink", kCurrentVersion, kLinkMissingVersionMessage);
}
