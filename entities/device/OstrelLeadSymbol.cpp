// The lead symbol's parameters, filing, listing, grips and transform; its
// drawing and explode are in OstrelLeadSymbolDraw.cpp.
#include "entities/device/OstrelLeadSymbol.h"

#include "entities/device/AnnotationSupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Vector2d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

CAD_RX_DEFINE_MEMBERS(OstrelLeadSymbol)

namespace {

// Elevations are metres; converted points carry them in drawing units at
// this scale when the drawing has no scale record.
constexpr int kDefaultConversionScale = 100;

// Gives the name that subList prints. The link type comes from a file as a plain number, so a
// value outside the three known ones is possible and gives an empty name.
const wchar_t* LinkTypeName(std::uint16_t linkType)
{
    switch (linkType) {
    case CLeadSymbolParam::kNone:
        return L"无";
    case CLeadSymbolParam::kTray:
        return L"桥架";
    case CLeadSymbolParam::kConduit:
        return L"保护管";
    default:
        return L"";
    }
}

} // namespace

OstrelLeadSymbol::OstrelLeadSymbol() = default;

// Takes over the parameters whole, including the two end points, which SetLeadSymbolParam later
// refuses to change.
OstrelLeadSymbol::OstrelLeadSymbol(const CLeadSymbolParam& param, cad::ObjectId fromBlockId, cad::ObjectId toBlockId)
    : m_fromBlockId(fromBlockId), m_toBlockId(toBlockId), m_param(param)
{
}

OstrelLeadSymbol::~OstrelLeadSymbol() = default;

void OstrelLeadSymbol::rxInit() { rxInit(nullptr); }

void OstrelLeadSymbol::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelLeadSymbol>(L"OstrelLeadSymbol", L"Entity", L"OSTRELLEADSYMBOL",
                                                  L"OstrelWeakCurrentDB", appNameChange);
}

// Parameters and display values -------------------------------------------

void OstrelLeadSymbol::GetLeadSymbolParam(CLeadSymbolParam& param) const { param = m_param; }

// Replaces the parameters but keeps the symbol's own end points, so a caller can edit a copy from
// GetLeadSymbolParam and write it back without moving the symbol. Without write access nothing
// changes.
void OstrelLeadSymbol::SetLeadSymbolParam(const CLeadSymbolParam& param)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // Saved before the assignment below overwrites them.
    const cad::Point2d from = m_param.m_ptFrom, to = m_param.m_ptTo;
    // Compares the new setting with the old one, so it has to run before m_param is replaced. The
    // linetype is loaded when the line is switched on, not when it was already shown.
    if (param.m_bShowLinkLine && !m_param.m_bShowLinkLine)
        LoadLinkLinetype();
    m_param = param;
    m_param.m_ptFrom = from;
    m_param.m_ptTo = to;
    recordGraphicsModified();
}

// Joins the plan point with the elevation, which stays in metres as z. The grips, snaps and
// extents use this unconverted form.
cad::Point3d OstrelLeadSymbol::GetStartPoint() const
{
    return {m_param.m_ptFrom.x, m_param.m_ptFrom.y, m_param.m_dStartElevation};
}

cad::Point3d OstrelLeadSymbol::GetEndPoint() const
{
    return {m_param.m_ptTo.x, m_param.m_ptTo.y, m_param.m_dEndElevation};
}

// With bConvert, the elevation goes from metres to millimetres and is divided by the drawing
// scale: 3.5 at scale 100 becomes 3.5 * 1000 / 100 = 35. Without it the result equals
// GetStartPoint. X and y are never converted.
cad::Point3d OstrelLeadSymbol::GetFromPoint(bool bConvert) const
{
    cad::Point3d pt = GetStartPoint();
    if (bConvert)
        pt.z = pt.z * 1000.0 / annotation_support::GetInfoScale(GetDrawing(), kDefaultConversionScale);
    return pt;
}

cad::Point3d OstrelLeadSymbol::GetToPoint(bool bConvert) const
{
    cad::Point3d pt = GetEndPoint();
    // Must stay the same formula as in GetFromPoint, or the two ends would no longer be at
    // comparable heights.
    if (bConvert)
        pt.z = pt.z * 1000.0 / annotation_support::GetInfoScale(GetDrawing(), kDefaultConversionScale);
    return pt;
}

double OstrelLeadSymbol::GetTextHeight() const { return m_dTextHeight; }

void OstrelLeadSymbol::SetTextHeight(double dHeight)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_dTextHeight = dHeight;
}

double OstrelLeadSymbol::GetWidthFactor() const { return m_dWidthFactor; }

void OstrelLeadSymbol::SetWidthFactor(double dWidthFactor)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_dWidthFactor = dWidthFactor;
}

cad::ObjectId OstrelLeadSymbol::GetTextStyleId() const { return m_textStyleId; }

void OstrelLeadSymbol::SetTextStyleId(cad::ObjectId textStyleId)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_textStyleId = textStyleId;
}

bool OstrelLeadSymbol::GetShowLinkLine() const { return m_param.m_bShowLinkLine; }

// Unlike SetLeadSymbolParam, this asks for the linetype on each call with true, even if the line
// is already shown.
void OstrelLeadSymbol::SetShowLinkLine(bool bShow)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    if (bShow)
        LoadLinkLinetype();
    m_param.m_bShowLinkLine = bShow;
}

bool OstrelLeadSymbol::GetShowNumberText() const { return m_bShowNumberText; }

void OstrelLeadSymbol::SetShowNumberText(bool bShow)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_bShowNumberText = bShow;
}

cad::Database* OstrelLeadSymbol::GetDrawing() const { return annotation_support::DrawingOf(this); }

// Falls back to 1 when the drawing has no scale record, whereas the elevation conversion falls
// back to 100, so the two must not be swapped.
int OstrelLeadSymbol::GetDrawingScale() const { return annotation_support::GetInfoScale(GetDrawing(), 1); }

// Drawing reads the drawing and never changes it, so the linetype comes in
// when the line is asked for.
void OstrelLeadSymbol::LoadLinkLinetype() const
{
    // A symbol that is not in a database has nowhere to load the linetype into, and the call does
    // nothing.
    if (cad::Database* pDb = database())
        CLinetypeUtil::LoadSystemLinetype(kLinkLinetype, pDb);
}

// Filing ------------------------------------------------------------------

cad::Status OstrelLeadSymbol::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The base class files its data while the arguments are evaluated, ahead of the symbol's
    // fields.
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kCurrentVersion,
                                        [&] { WriteFields(pFiler); });
}

// Writes the current layout, which ReadFields must follow field by field. Everything up to the
// link line flag belongs to version 1; the text height, width factor and style were added at the
// end for version 2. m_bShowNumberText is not filed.
void OstrelLeadSymbol::WriteFields(cad::DwgFiler* pFiler) const
{
    pFiler->writeHardPointerId(m_fromBlockId);
    pFiler->writeHardPointerId(m_toBlockId);
    pFiler->writeDouble(m_param.m_dRelativeDistance);
    pFiler->writeDouble(m_param.m_dStartElevation);
    pFiler->writeDouble(m_param.m_dEndElevation);
    pFiler->writeUInt16(m_param.m_nLinkType);
    pFiler->writeString(m_param.m_strMaterialType);
    pFiler->writeString(m_param.m_strMaterialSpec);
    // Filed as unsigned and cast back on reading, so a count of -1 travels as 4294967295 and
    // returns as -1.
    pFiler->writeUInt32(static_cast<std::uint32_t>(m_param.m_nPipeCount));
    pFiler->writePoint2d(m_param.m_ptFrom);
    pFiler->writePoint2d(m_param.m_ptTo);
    pFiler->writeBool(m_param.m_bShowLinkLine);
    pFiler->writeDouble(m_dTextHeight);
    pFiler->writeDouble(m_dWidthFactor);
    pFiler->writeHardPointerId(m_textStyleId);
}

cad::Status OstrelLeadSymbol::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    // Whatever the record, a symbol read back shows its numbers.
    m_bShowNumberText = true;
    return EntityFiling::ReadVersioned(pFiler, cad::Entity::dwgInFields(pFiler), kCurrentVersion,
                                       [&](std::uint16_t version) { ReadFields(pFiler, version); });
}

// The version blocks build on each other: a version 2 record runs through both, a version 1 record
// through the first alone. New fields belong in a further block at the end, with a raised version,
// so that older records still read correctly.
void OstrelLeadSymbol::ReadFields(cad::DwgFiler* pFiler, std::uint16_t version)
{
    if (version >= 1) {
        // The filer needs an unsigned variable to read into; the member is set from it at the end
        // of the block.
        std::uint32_t pipeCount = 0;
        pFiler->readHardPointerId(&m_fromBlockId);
        pFiler->readHardPointerId(&m_toBlockId);
        pFiler->readDouble(&m_param.m_dRelativeDistance);
        pFiler->readDouble(&m_param.m_dStartElevation);
        pFiler->readDouble(&m_param.m_dEndElevation);
        pFiler->readUInt16(&m_param.m_nLinkType);
        CDwgInUtil::ReadStringItem(pFiler, m_param.m_strMaterialType);
        CDwgInUtil::ReadStringItem(pFiler, m_param.m_strMaterialSpec);
        pFiler->readUInt32(&pipeCount);
        pFiler->readPoint2d(&m_param.m_ptFrom);
        pFiler->readPoint2d(&m_param.m_ptTo);
        pFiler->readBool(&m_param.m_bShowLinkLine);
        m_param.m_nPipeCount = static_cast<std::int32_t>(pipeCount);
    }
    // For a version 1 record the text height, width factor and style keep the values the object
    // already has.
    if (version >= 2) {
        pFiler->readDouble(&m_dTextHeight);
        pFiler->readDouble(&m_dWidthFactor);
        pFiler->readHardPointerId(&m_textStyleId);
    }
}

// Listing, grips, snaps, transform and extents ----------------------------

void OstrelLeadSymbol::subList() const
{
    cad::Entity::subList();
    const CLeadSymbolParam& p = m_param;
    cad::printToCommandLine(cad::format(L"\n起点坐标:(%.4f, %.4f), 终点坐标:(%.4f, %.4f)", p.m_ptFrom.x, p.m_ptFrom.y,
                                        p.m_ptTo.x, p.m_ptTo.y));
    cad::printToCommandLine(cad::format(L"\n起点标高:%.3f, 终点标高:%.3f", p.m_dStartElevation, p.m_dEndElevation));
    cad::printToCommandLine(cad::format(L"\n终点相对起点距离:%.3f", p.m_dRelativeDistance));
    cad::printToCommandLine(L"\n非几何属性:");
    cad::printToCommandLine(cad::format(L"\n\t连接类型:%s", LinkTypeName(p.m_nLinkType)));
    cad::printToCommandLine(cad::format(L"\n\t材料类型:%s", p.m_strMaterialType.c_str()));
    cad::printToCommandLine(cad::format(L"\n\t材料规格:%s", p.m_strMaterialSpec.c_str()));
    cad::printToCommandLine(cad::format(L"\n\t导线防护时根数:%d", p.m_nPipeCount));
}

// The order is a contract with subMoveGripPointsAt, which takes index 0 for the start and 1 for
// the end.
cad::Status OstrelLeadSymbol::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    gripPoints.push_back(GetStartPoint());
    gripPoints.push_back(GetEndPoint());
    return cad::Status::ok;
}

cad::Status OstrelLeadSymbol::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // Returns before the graphics are marked as changed, since nothing moves.
    if (indices.empty())
        return cad::Status::ok;
    // The offset's z is dropped: dragging a grip shifts an end in plan and leaves its elevation
    // alone.
    const cad::Vector2d move(offset.x, offset.y);
    if (indices.front() == 0)
        m_param.m_ptFrom += move;
    else if (indices.front() == 1)
        m_param.m_ptTo += move;
    recordGraphicsModified();
    return cad::Status::ok;
}

cad::Status OstrelLeadSymbol::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker, const cad::Point3d&,
                                                const cad::Point3d&, const cad::Matrix3d&,
                                                cad::Point3dArray& snapPoints, cad::IntArray&) const
{
    // Both ends are offered as node snaps; for another mode the list stays as it was and the
    // result is still ok.
    if (osnapMode == cad::OsnapMode::node) {
        snapPoints.push_back(GetStartPoint());
        snapPoints.push_back(GetEndPoint());
    }
    return cad::Status::ok;
}

// Applies the plan part of the transform to the two end points. The elevations are left alone, so
// a move by (10, 5, 3) shifts both ends by (10, 5) and does not raise them.
cad::Status OstrelLeadSymbol::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // convertToLocal takes these two by reference, but their values are not used after the call.
    cad::Vector3d normal = cad::Vector3d::kZAxis;
    double elevation = 0.0;
    const cad::Matrix2d plan = xform.convertToLocal(normal, elevation);
    m_param.m_ptFrom.transformBy(plan);
    m_param.m_ptTo.transformBy(plan);
    recordGraphicsModified();
    return cad::Status::ok;
}

// The box spans the two end points, with the stored elevations as z: ends at (0, 0) and (50, 20)
// with elevations 3 and 4 add a box from (0, 0, 3) to (50, 20, 4).
cad::Status OstrelLeadSymbol::subGetGeomExtents(cad::Extents3d& extents) const
{
    extents.addPoint(GetStartPoint());
    extents.addPoint(GetEndPoint());
    return cad::Status::ok;
}
