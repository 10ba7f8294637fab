// The trench's fields, corners, polylines and filing; drawing and editing
// are in OstrelChannelDraw.cpp.
#include "entities/tray/OstrelChannel.h"

#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFields.h"
#include "entities/tray/EntityFiling.h"

#include "appcommon/CEntityUtility.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline3d.h"
#include "host/filer/DwgFiler.h"

// Holds a trench as two end points, a width and a set of values such as depth, elevation and
// bracket data, and derives its plan rectangle from the ends and width. The four corners are also
// stored as fields: setting an end or the width recomputes them through CalculateCornerPoints(),
// while the corner setters can replace them one at a time until the next recompute. The polylines
// are built afresh from the ends and width and do not read the stored corners. Filing goes through
// shared helpers, with one ordered field list for the stored values.
CAD_RX_DEFINE_MEMBERS(OstrelChannel)

OstrelChannel::OstrelChannel() = default;

OstrelChannel::~OstrelChannel() = default;

OstrelChannel& OstrelChannel::operator=(const OstrelChannel& other)
{
    if (this == &other)
        return *this;
    // The base class part is taken over by this call, the trench's own fields by the assignments
    // below. A new field needs its own line here, or copies silently keep their old value.
    CopyNumberFrom(other);
    m_ptStart = other.m_ptStart;
    m_ptEnd = other.m_ptEnd;
    m_dEnforceLength = other.m_dEnforceLength;
    m_dWidth = other.m_dWidth;
    m_dDepth = other.m_dDepth;
    m_dElevation = other.m_dElevation;
    m_bStartClose = other.m_bStartClose;
    m_bEndClose = other.m_bEndClose;
    // The corners are copied, not recomputed, so any that were set by hand carry over to the copy.
    m_ptStartTop = other.m_ptStartTop;
    m_ptStartBottom = other.m_ptStartBottom;
    m_ptEndTop = other.m_ptEndTop;
    m_ptEndBottom = other.m_ptEndBottom;
    m_dBracketSpace = other.m_dBracketSpace;
    m_nBracketStyle = other.m_nBracketStyle;
    m_strLeftBracketModel = other.m_strLeftBracketModel;
    m_strRightBracketModel = other.m_strRightBracketModel;
    m_nMaxCableCount = other.m_nMaxCableCount;
    m_bDrawCenterLine = other.m_bDrawCenterLine;
    m_dCenterLineWidth = other.m_dCenterLineWidth;
    return *this;
}

// Registers without a callback for a changed application name.
void OstrelChannel::rxInit() { rxInit(nullptr); }

void OstrelChannel::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelChannel>(L"OstrelChannel", L"OstrelComponent", L"OSTRELCHANNEL",
                                               L"OstrelWeakCurrentDB", appNameChange);
}

// Accessors ---------------------------------------------------------------

void OstrelChannel::SetStartPoint(const cad::Point3d& pt)
{
    // The field must be stored first, because the corner calculation reads both ends and the
    // width. It also overwrites corners set by hand.
    EntityFields::Set(this, m_ptStart, pt);
    CalculateCornerPoints();
}

void OstrelChannel::SetEndPoint(const cad::Point3d& pt)
{
    EntityFields::Set(this, m_ptEnd, pt);
    CalculateCornerPoints();
}

double OstrelChannel::GetLength() const
{
    // Zero or more overrides the measured length, and a negative value means measure. Ends 3000
    // and 4000 apart in x and y at the same height give 5000; an enforced 4800 gives 4800, an
    // enforced 0 gives 0, and -1 gives 5000 again. The end points do not move to match.
    return m_dEnforceLength >= 0.0 ? m_dEnforceLength : m_ptStart.distanceTo(m_ptEnd);
}

void OstrelChannel::SetEnforceLength(double dLength) { EntityFields::Set(this, m_dEnforceLength, dLength); }

// Half the width lies on each side of the centre line, so every corner moves and all four are
// recomputed.
void OstrelChannel::SetWidth(double dWidth)
{
    EntityFields::SetDrawn(this, m_dWidth, dWidth);
    CalculateCornerPoints();
}

// Depth and elevation play no part in the plan rectangle, so the corners need no update.
void OstrelChannel::SetDepth(double dDepth) { EntityFields::SetDrawn(this, m_dDepth, dDepth); }

void OstrelChannel::SetElevation(double dElevation) { EntityFields::SetDrawn(this, m_dElevation, dElevation); }

void OstrelChannel::SetBracketStyle(int nStyle)
{
    EntityFields::SetDrawn(this, m_nBracketStyle, static_cast<std::int32_t>(nStyle));
}

void OstrelChannel::SetBracketSpace(double dSpace) { EntityFields::SetDrawn(this, m_dBracketSpace, dSpace); }

void OstrelChannel::SetMaxCableCount(int nCount)
{
    EntityFields::Set(this, m_nMaxCableCount, static_cast<std::int32_t>(nCount));
}

void OstrelChannel::SetLeftBracketModel(const wchar_t* szModel)
{
    // A null model is stored as an empty string, since building a std::wstring from a null pointer
    // is undefined.
    EntityFields::Set(this, m_strLeftBracketModel, std::wstring(szModel ? szModel : L""));
}

void OstrelChannel::SetRightBracketModel(const wchar_t* szModel)
{
    EntityFields::Set(this, m_strRightBracketModel, std::wstring(szModel ? szModel : L""));
}

bool OstrelChannel::GetStartClose() const { return EntityFields::Get(this, m_bStartClose); }

void OstrelChannel::SetStartClose(bool bClose) { EntityFields::SetDrawn(this, m_bStartClose, bClose); }

bool OstrelChannel::GetEndClose() const { return EntityFields::Get(this, m_bEndClose); }

void OstrelChannel::SetEndClose(bool bClose) { EntityFields::SetDrawn(this, m_bEndClose, bClose); }

// Returns the stored corner, which may differ from the computed one after a corner setter has been
// used.
cad::Point3d OstrelChannel::GetStartTop() const { return EntityFields::Get(this, m_ptStartTop); }

// Moves this corner alone. The value lasts until the next CalculateCornerPoints(), for example
// through SetWidth().
void OstrelChannel::SetStartTop(const cad::Point3d& pt) { EntityFields::SetDrawn(this, m_ptStartTop, pt); }

cad::Point3d OstrelChannel::GetStartBottom() const { return EntityFields::Get(this, m_ptStartBottom); }

void OstrelChannel::SetStartBottom(const cad::Point3d& pt) { EntityFields::SetDrawn(this, m_ptStartBottom, pt); }

cad::Point3d OstrelChannel::GetEndTop() const { return EntityFields::Get(this, m_ptEndTop); }

void OstrelChannel::SetEndTop(const cad::Point3d& pt) { EntityFields::SetDrawn(this, m_ptEndTop, pt); }

cad::Point3d OstrelChannel::GetEndBottom() const { return EntityFields::Get(this, m_ptEndBottom); }

void OstrelChannel::SetEndBottom(const cad::Point3d& pt) { EntityFields::SetDrawn(this, m_ptEndBottom, pt); }

bool OstrelChannel::GetIsDrawCenterLine() const { return EntityFields::Get(this, m_bDrawCenterLine); }

void OstrelChannel::SetIsDrawCenterLine(bool bDraw) { EntityFields::SetDrawn(this, m_bDrawCenterLine, bDraw); }

void OstrelChannel::SetCenterLineWidth(double dWidth) { EntityFields::Set(this, m_dCenterLineWidth, dWidth); }

// Brings the corners back to the plain rectangle, dropping any set by hand, and closes both ends.
// Nothing changes if the object is not open for writing.
void OstrelChannel::SetDefaultDrawStyle()
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    CalculateCornerPoints();
    m_bStartClose = true;
    m_bEndClose = true;
}

// Geometry ----------------------------------------------------------------

void OstrelChannel::CalculateCornerPoints()
{
    // Without write access the old corners stay and the caller is not told.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    const cad::Point3dArray outline = GetBoundaryPoints();
    // The indices follow the order of GetBoundaryPoints(): top is the left side of the run and
    // bottom the right, not a matter of height. Reordering that list would swap the corners here.
    m_ptStartTop = outline[0];
    m_ptEndTop = outline[1];
    m_ptEndBottom = outline[2];
    m_ptStartBottom = outline[3];
}

cad::Point3dArray OstrelChannel::GetBoundaryPoints() const
{
    const cad::Vector2d direction = CEntityUtility::GetVector2d(m_ptStart, m_ptEnd);
    const double dHalfWidth = m_dWidth / 2.0;
    // Goes round the rectangle from start left over end left and end right to start right, so that
    // the closed polyline does not cross itself. A width of 400 puts each corner 200 from its end
    // point. OstrelBridge starts on the right instead, so corner numbers do not carry over between
    // the two.
    return {CEntityUtility::GetLeftOffsetPoint(m_ptStart, direction, dHalfWidth),
            CEntityUtility::GetLeftOffsetPoint(m_ptEnd, direction, dHalfWidth),
            CEntityUtility::GetRightOffsetPoint(m_ptEnd, direction, dHalfWidth),
            CEntityUtility::GetRightOffsetPoint(m_ptStart, direction, dHalfWidth)};
}

// Each call allocates a new polyline from the computed rectangle, and the caller has to release
// it.
cad::Polyline* OstrelChannel::GetBoundaryPolyline() const
{
    return CPolylineUtil::NewPolyline(CEntityUtility::ToPoint2dArray(GetBoundaryPoints()), true);
}

cad::Polyline* OstrelChannel::GetCenterPolyline() const
{
    return CPolylineUtil::NewPolyline(CEntityUtility::ToPoint2d(m_ptStart), CEntityUtility::ToPoint2d(m_ptEnd));
}

cad::Polyline3d* OstrelChannel::Get3dCenterPolyline() const
{
    // Keeps the heights of both ends, which the plan version drops.
    return new cad::Polyline3d(cad::Polyline3d::Type::simplePoly, {m_ptStart, m_ptEnd});
}

// The pointer leads into this object and is good only as long as the object lives. Writing through
// it skips the setters, so the stored corners stay as they were until CalculateCornerPoints()
// runs. At equal distance the start point wins.
cad::Point3d* OstrelChannel::GetNearPointPtr(const cad::Point3d& pt)
{
    return m_ptEnd.distanceTo(pt) < m_ptStart.distanceTo(pt) ? &m_ptEnd : &m_ptStart;
}

cad::Point3d* OstrelChannel::GetTheotherPointPtr(const cad::Point3d* pPoint)
{
    // Compares addresses, not coordinates: pass a pointer from GetNearPointPtr(), not one to a
    // copy. Anything other than the address of the start point, null included, yields the start
    // point.
    return pPoint == &m_ptStart ? &m_ptEnd : &m_ptStart;
}

// Filing ------------------------------------------------------------------

template <class Channel, class Visit> void OstrelChannel::ForEachFiledField(Channel& channel, const Visit& visit)
{
    // One list can serve a const channel for writing and a mutable one for reading, which keeps
    // both in the same order. A DWG stream is read back in sequence, so moving, removing or
    // inserting a line would shift the values after it in existing drawings.
    visit(1, channel.m_ptStart);
    visit(1, channel.m_ptEnd);
    visit(1, channel.m_dEnforceLength);
    visit(1, channel.m_dWidth);
    visit(1, channel.m_dDepth);
    visit(1, channel.m_dElevation);
    visit(1, channel.m_bStartClose);
    visit(1, channel.m_bEndClose);
    visit(1, channel.m_ptStartTop);
    visit(1, channel.m_ptStartBottom);
    visit(1, channel.m_ptEndTop);
    visit(1, channel.m_ptEndBottom);
    visit(1, channel.m_dBracketSpace);
    visit(1, channel.m_nBracketStyle);
    visit(1, channel.m_strLeftBracketModel);
    visit(1, channel.m_strRightBracketModel);
    visit(1, channel.m_nMaxCableCount);
}

cad::Status OstrelChannel::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The template argument names the base class whose fields belong to the record. dwgInFields()
    // must name the same one, or reading and writing fall out of step.
    return EntityFiling::DwgOutFields<OstrelComponent>(*this, pFiler);
}

cad::Status OstrelChannel::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    return EntityFiling::DwgInFields<OstrelComponent>(*this, pFiler);
}

cad::Status OstrelChannel::dxfOutFields(cad::DxfFiler* pFiler) const
{
    // Class name and version must match those in dxfInFields(), so change them in both places.
    return EntityFiling::DxfOutVersion(this, pFiler, L"OstrelChannel", kCurrentVersion);
}

cad::Status OstrelChannel::dxfInFields(cad::DxfFiler* pFiler)
{
    return EntityFiling::DxfInVersion(this, pFiler, L"OstrelChannel", kCurrentVersion);
}
