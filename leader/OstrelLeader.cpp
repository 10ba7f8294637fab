// The leader's fields, accessors, filing, grips and transforms; drawing and
// explode are in OstrelLeaderDraw.cpp.
#include "leader/OstrelLeader.h"

#include "leader/LeaderSupport.h"

#include "common/drawing/CDimUtil.h"
#include "common/drawing/CDwgInUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/base/RxClass.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Vector2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

CAD_RX_DEFINE_MEMBERS(OstrelLeader)

double OstrelLeader::m_textMarginScale = 0.2;

namespace {

// The plan angle of a vector, in [0, 2π).
double PlanAngle(const cad::Vector3d& v) { return cad::Vector2d(v.x, v.y).angle(); }

// Line counts are filed as 16-bit numbers: a longer list files its first
// 32767 lines, so the count always matches the lines that follow.
void WriteLines(cad::DwgFiler* pFiler, const std::vector<std::wstring>& lines)
{
    // The minimum is taken before the cast, so 40000 lines give 32767 and not a negative count.
    const auto count = static_cast<std::int16_t>(
        std::min<std::size_t>(lines.size(), std::numeric_limits<std::int16_t>::max()));
    pFiler->writeInt16(count);
    for (std::int16_t i = 0; i < count; ++i)
        pFiler->writeString(lines[static_cast<std::size_t>(i)]);
}

// Replaces the list with the filed one. A zero or negative count leaves it empty, and the loop
// stops once the filer reports an error, so a damaged count does not run on to its end.
void ReadLines(cad::DwgFiler* pFiler, std::vector<std::wstring>& lines)
{
    lines.clear();
    std::int16_t count = 0;
    pFiler->readInt16(&count);
    for (std::int16_t i = 0; i < count && pFiler->filerStatus() == cad::Status::ok; ++i) {
        std::wstring line;
        CDwgInUtil::ReadStringItem(pFiler, line);
        lines.push_back(line);
    }
}

} // namespace

OstrelLeader::OstrelLeader() = default;

// Rotation, start mark, arrow size, alignment and text style keep the defaults from the class, so
// the shoulder points along 0 and no mark is drawn until the caller sets them.
OstrelLeader::OstrelLeader(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dLength,
                           double dTextHeight, double dTextWidthFactor, const std::vector<std::wstring>& topText,
                           const std::vector<std::wstring>& bottomText)
    : m_startPoint(ptStart),
      m_endPoint(ptEnd),
      m_dLength(dLength),
      m_dTextHeight(dTextHeight),
      m_dTextWidthFactor(dTextWidthFactor),
      m_topText(topText),
      m_bottomText(bottomText)
{
}

OstrelLeader::OstrelLeader(const OstrelLeader& other) : cad::Entity() { CopyFields(other); }

OstrelLeader& OstrelLeader::operator=(const OstrelLeader& other)
{
    if (this != &other)
        CopyFields(other);
    return *this;
}

OstrelLeader::~OstrelLeader() = default;

// Both the copy constructor and the assignment rely on this list. A field added to the class has
// to be added here, or copies silently keep their own value for it; the two filing methods need it
// as well.
void OstrelLeader::CopyFields(const OstrelLeader& other)
{
    m_startPoint = other.m_startPoint;
    m_endPoint = other.m_endPoint;
    m_dLength = other.m_dLength;
    m_dRotation = other.m_dRotation;
    m_dTextHeight = other.m_dTextHeight;
    m_dTextWidthFactor = other.m_dTextWidthFactor;
    m_startPointMark = other.m_startPointMark;
    m_dArrowSize = other.m_dArrowSize;
    m_textAlignment = other.m_textAlignment;
    m_textStyleId = other.m_textStyleId;
    m_topText = other.m_topText;
    m_bottomText = other.m_bottomText;
}

void OstrelLeader::rxInit()
{
    cad::rxInitClass<OstrelLeader>(L"OstrelLeader", L"Entity", 29, 6, 0, L"OSTRELLEADER", L"OstrelVrelCommonDB");
}

// Accessors ---------------------------------------------------------------

template <class T> void OstrelLeader::SetField(T& field, const T& value)
{
    if (assertWriteEnabled() == cad::Status::ok)
        field = value;
}

void OstrelLeader::SetStartPoint(const cad::Point3d& pt) { SetField(m_startPoint, pt); }

// Moves the elbow alone: length and rotation stay, so the whole shoulder goes along. Dragging the
// elbow grip, in contrast, also aims the shoulder anew.
void OstrelLeader::SetEndPoint(const cad::Point3d& pt) { SetField(m_endPoint, pt); }

void OstrelLeader::SetLength(double dLength) { SetField(m_dLength, dLength); }

double OstrelLeader::GetRotation() const
{
    return assertReadEnabled() == cad::Status::ok ? m_dRotation : 0.0;
}

void OstrelLeader::SetRotation(double dRotation) { SetField(m_dRotation, dRotation); }

// Leaves the shoulder's length as it is; a caller that wants it to fit the new text size calls
// AdjustLength afterwards, and the same holds for the width factor, the style and the lines.
void OstrelLeader::SetTextHeight(double dHeight) { SetField(m_dTextHeight, dHeight); }

void OstrelLeader::SetTextWidthFactor(double dWidthFactor) { SetField(m_dTextWidthFactor, dWidthFactor); }

void OstrelLeader::SetStartPointMark(StartPointMark mark) { SetField(m_startPointMark, mark); }

void OstrelLeader::SetArrowSize(double dSize) { SetField(m_dArrowSize, dSize); }

void OstrelLeader::SetTextAlignment(TextAlignment alignment) { SetField(m_textAlignment, alignment); }

void OstrelLeader::SetTextStyle(cad::ObjectId styleId) { SetField(m_textStyleId, styleId); }

// Hands out a copy, so changed lines take effect only when they are passed back to SetTopText.
std::vector<std::wstring> OstrelLeader::GetTopText() const
{
    return assertReadEnabled() == cad::Status::ok ? m_topText : std::vector<std::wstring>();
}

void OstrelLeader::SetTopText(const std::vector<std::wstring>& lines) { SetField(m_topText, lines); }

std::vector<std::wstring> OstrelLeader::GetBottomText() const
{
    return assertReadEnabled() == cad::Status::ok ? m_bottomText : std::vector<std::wstring>();
}

void OstrelLeader::SetBottomText(const std::vector<std::wstring>& lines) { SetField(m_bottomText, lines); }

// With a text height of 3.5 the margin is 0.525, so a widest line of 20 gives 21.05. A freshly
// created leader gets half the text height as its allowance instead, 21.75 here, so its first
// accepted edit shortens the shoulder even when the texts stay the same.
void OstrelLeader::AdjustLength() { SetField(m_dLength, GetTextMaxWidth() + 2.0 * GetMargin()); }

// Geometry ----------------------------------------------------------------

cad::Point3d OstrelLeader::GetTextEndPoint() const
{
    // Worked out on each call and not stored, so it follows a change of elbow, rotation or length
    // at once.
    return CGePointUtil::PolarPoint(m_endPoint, m_dRotation, m_dLength);
}

double OstrelLeader::GetMargin() const { return 0.15 * m_dTextHeight; }

double OstrelLeader::GetTextMaxWidth(const std::vector<std::wstring>& lines) const
{
    return CDimUtil::GetTextMaxWidth(lines, m_dTextHeight, m_dTextWidthFactor, m_textStyleId);
}

double OstrelLeader::GetTextMaxWidth() const
{
    // One width for both lists: it sizes the shoulder and is also the column in which top and
    // bottom lines are aligned when drawn.
    return std::max(GetTextMaxWidth(m_topText), GetTextMaxWidth(m_bottomText));
}

cad::Polyline* OstrelLeader::GetPolyline() const
{
    return CPolylineUtil::NewPolyline(cad::Point3dArray{m_startPoint, m_endPoint, GetTextEndPoint()}, false);
}

// Filing ------------------------------------------------------------------

cad::Status OstrelLeader::dwgOutFields(cad::DwgFiler* pFiler) const
{
    // The base class files its part first, and dwgInFields reads it first; the order of everything
    // below has to match there too.
    if (const cad::Status s = cad::Entity::dwgOutFields(pFiler); s != cad::Status::ok)
        return s;
    // Goes ahead of the fields so that a reader can decide whether it knows the layout before it
    // reads them.
    pFiler->writeUInt16(kVersion);
    pFiler->writePoint3d(m_startPoint);
    pFiler->writePoint3d(m_endPoint);
    pFiler->writeDouble(m_dLength);
    pFiler->writeDouble(m_dRotation);
    pFiler->writeDouble(m_dTextHeight);
    pFiler->writeDouble(m_dTextWidthFactor);
    pFiler->writeInt32(m_startPointMark);
    pFiler->writeDouble(m_dArrowSize);
    pFiler->writeInt32(m_textAlignment);
    pFiler->writeHardPointerId(m_textStyleId);
    WriteLines(pFiler, m_topText);
    WriteLines(pFiler, m_bottomText);
    // The single writes are not checked; the filer's status answers for the whole record.
    return pFiler->filerStatus();
}

cad::Status OstrelLeader::dwgInFields(cad::DwgFiler* pFiler)
{
    if (const cad::Status s = cad::Entity::dwgInFields(pFiler); s != cad::Status::ok)
        return s;
    std::uint16_t version = 0;
    pFiler->readUInt16(&version);
    // Decided before a field is read, so the leader's own fields are still untouched when the
    // record is refused.
    if (version > kVersion)
        return cad::Status::makeMeProxy;
    if (version == 1) {
        // The enumerations are filed as plain 32-bit numbers and the filer needs integers to read
        // into, hence the locals, which start from the current values.
        std::int32_t mark = m_startPointMark, alignment = m_textAlignment;
        pFiler->readPoint3d(&m_startPoint);
        pFiler->readPoint3d(&m_endPoint);
        pFiler->readDouble(&m_dLength);
        pFiler->readDouble(&m_dRotation);
        pFiler->readDouble(&m_dTextHeight);
        pFiler->readDouble(&m_dTextWidthFactor);
        pFiler->readInt32(&mark);
        pFiler->readDouble(&m_dArrowSize);
        pFiler->readInt32(&alignment);
        pFiler->readHardPointerId(&m_textStyleId);
        // The number is taken over without a range check. Drawing copes with one outside the
        // enumeration: an unknown mark draws nothing, and an unknown alignment is handled like
        // kTerminalEnd.
        m_startPointMark = static_cast<StartPointMark>(mark);
        m_textAlignment = static_cast<TextAlignment>(alignment);
        ReadLines(pFiler, m_topText);
        ReadLines(pFiler, m_bottomText);
    }
    return pFiler->filerStatus();
}

// Grips, snaps, extents and transforms ------------------------------------

cad::Status OstrelLeader::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    // The order matters: subMoveGripPointsAt tells the grips apart by their position in this list.
    gripPoints.push_back(m_startPoint);
    gripPoints.push_back(m_endPoint);
    gripPoints.push_back(GetTextEndPoint());
    return cad::Status::ok;
}

cad::Status OstrelLeader::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    for (const int index : indices) {
        if (index == 0) {
            // Only the tip moves; the shoulder keeps its direction even when the tip passes to the
            // other side of the elbow.
            m_startPoint += offset;
        } else if (index == 1) {
            // The elbow takes the shoulder along at its old length. Its direction is then set from
            // the UCS X axis, which drops an angle given earlier by dragging the far end.
            m_endPoint += offset;
            m_dRotation = LeaderSupport::ShoulderRotationInUcs(m_startPoint, m_endPoint);
        } else if (index == 2) {
            // The elbow stays put; length and direction are read back from the moved far end. With
            // the elbow at the origin, rotation 0 and length 10, an offset of (0, 10) puts the far
            // end at (10, 10): length about 14.14, rotation 45 degrees.
            const cad::Point3d farEnd =
                CGePointUtil::PolarPoint(m_endPoint, m_dRotation, std::abs(m_dLength)) + offset;
            m_dLength = farEnd.distanceTo(m_endPoint);
            m_dRotation = PlanAngle(farEnd - m_endPoint);
        }
    }
    return cad::Status::ok;
}

cad::Status OstrelLeader::subMoveStretchPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    return cad::Entity::subMoveStretchPointsAt(indices, offset);
}

cad::Status OstrelLeader::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                            const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                            const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                            cad::IntArray& geomIds) const
{
    // A temporary polyline, freed on return, answers for the leader, so texts and start mark add
    // no snap points.
    const std::unique_ptr<cad::Polyline> outline(GetPolyline());
    outline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return cad::Status::ok;
}

cad::Status OstrelLeader::subGetGeomExtents(cad::Extents3d& extents) const
{
    const std::unique_ptr<cad::Polyline> outline(GetPolyline());
    return outline->getGeomExtents(extents);
}

cad::Status OstrelLeader::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // Taken before the fields change, because it is computed from the elbow, rotation and length
    // that are transformed below.
    cad::Point3d farEnd = GetTextEndPoint();
    // A shoulder of no length keeps its direction through the transform.
    const cad::Vector3d direction =
        cad::Vector3d(std::cos(m_dRotation), std::sin(m_dRotation), 0.0).transformBy(xform);
    m_startPoint.transformBy(xform);
    m_endPoint.transformBy(xform);
    farEnd.transformBy(xform);
    // Lengths grow with the transform: at a scale of 2, a length of 10 becomes 20 and a text
    // height of 3.5 becomes 7. The width factor is a ratio and stays.
    const double scale = xform.scale();
    m_dLength *= scale;
    m_dTextHeight *= scale;
    m_dArrowSize *= scale;
    // The rotation is read from the transformed points instead of adding an angle, so mirroring
    // works too: a shoulder at 30 degrees mirrored about the Y axis ends at 150. When elbow and
    // far end coincide in plan there is no angle to read, and the transformed direction stands in.
    const cad::Vector3d shoulder = farEnd - m_endPoint;
    m_dRotation = PlanAngle(cad::Vector2d(shoulder.x, shoulder.y).isZeroLength() ? direction : shoulder);
    return cad::Status::ok;
}
