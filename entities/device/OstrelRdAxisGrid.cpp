// The axis grid's fields, queries, filing, grips and transform; its drawing
// is in OstrelRdAxisGridDraw.cpp.
#include "entities/device/OstrelRdAxisGrid.h"

#include "entities/device/AnnotationSupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CDwgInUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/filer/DwgFiler.h"

#include <algorithm>

CAD_RX_DEFINE_MEMBERS(OstrelRdAxisGrid)

namespace {

void WriteAxes(cad::DwgFiler* pFiler, const std::vector<CAxisNameValue>& axes)
{
    // The count goes first because ReadAxes uses it to know how many name and position pairs
    // follow. Both functions must keep the same order and types, or everything filed after the
    // list is read from the wrong place.
    pFiler->writeUInt32(static_cast<std::uint32_t>(axes.size()));
    for (const CAxisNameValue& axis : axes) {
        pFiler->writeString(axis.m_strName);
        pFiler->writeDouble(axis.m_dValue);
    }
}

// The stored order is kept: the setters sorted the lists before they were filed.
void ReadAxes(cad::DwgFiler* pFiler, std::vector<CAxisNameValue>& axes)
{
    // The entity may already hold axes when it is read. Without this the filed ones would be
    // appended to them.
    axes.clear();
    std::uint32_t count = 0;
    pFiler->readUInt32(&count);
    // The status test ends the loop once the filer reports an error, so a damaged count cannot
    // keep it adding axes up to the 32-bit limit.
    for (std::uint32_t i = 0; i < count && pFiler->filerStatus() == cad::Status::ok; ++i) {
        CAxisNameValue axis;
        CDwgInUtil::ReadStringItem(pFiler, axis.m_strName);
        pFiler->readDouble(&axis.m_dValue);
        axes.push_back(axis);
    }
}

// The first interval [a(i), a(i+1)] (either way round) that holds v, as
// "name(i)~name(i+1)"; empty when none does.
std::wstring IntervalName(const std::vector<CAxisNameValue>& axes, double v)
{
    // Writing the bound as i + 1 < size() matters for an empty list: size() - 1 would wrap round
    // to a huge unsigned number.
    for (std::size_t i = 0; i + 1 < axes.size(); ++i) {
        const double a = axes[i].m_dValue, b = axes[i + 1].m_dValue;
        // Both ends count, and the first match wins. With A at 0, B at 6000 and C at 12000, the
        // value 6000 lies in both intervals and gives "A~B".
        if ((a <= v && v <= b) || (b <= v && v <= a))
            return axes[i].m_strName + L"~" + axes[i + 1].m_strName;
    }
    // A list of a single axis has no interval, so it ends here for every value.
    return std::wstring();
}

} // namespace

OstrelRdAxisGrid::OstrelRdAxisGrid() = default;

OstrelRdAxisGrid::~OstrelRdAxisGrid() = default;

void OstrelRdAxisGrid::rxInit() { rxInit(nullptr); }

void OstrelRdAxisGrid::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelRdAxisGrid>(L"OstrelRdAxisGrid", L"Entity", L"OSTRELOSTRELRDAXISGRID",
                                                  L"OstrelOstrelWeakCurrentDB", appNameChange);
}

// Accessors ---------------------------------------------------------------

std::wstring OstrelRdAxisGrid::GetAGName() const { return m_strAGName; }

std::wstring OstrelRdAxisGrid::GetAGName(cad::ObjectId gridId)
{
    cad::ObjectGuard<OstrelRdAxisGrid> grid(gridId, cad::OpenMode::forRead);
    return grid ? grid->GetAGName() : std::wstring();
}

void OstrelRdAxisGrid::SetAGName(const wchar_t* szName)
{
    // A null name is stored as an empty one, since a std::wstring cannot be assigned from a null
    // pointer. When writing is refused the old name stays.
    if (assertWriteEnabled() == cad::Status::ok)
        m_strAGName = szName ? szName : L"";
}

HorizontalAxisLocation OstrelRdAxisGrid::Hal() const { return m_hal; }

void OstrelRdAxisGrid::Hal(HorizontalAxisLocation location)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_hal = location;
}

VerticalAxisLocation OstrelRdAxisGrid::Val() const { return m_val; }

void OstrelRdAxisGrid::Val(VerticalAxisLocation location)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_val = location;
}

std::vector<CAxisNameValue> OstrelRdAxisGrid::HorizontalAxiss() const { return m_horizontalAxiss; }

void OstrelRdAxisGrid::HorizontalAxiss(const std::vector<CAxisNameValue>& axes)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // The caller's list may come in any order. Once sorted, front() and back() are the lowest and
    // highest positions, and the corners, the point queries, the transform and the drawing all
    // rely on that. The stable sort leaves axes at equal positions in the order they were given.
    m_horizontalAxiss = axes;
    std::stable_sort(m_horizontalAxiss.begin(), m_horizontalAxiss.end(), CompareAxisNameValue);
}

std::vector<CAxisNameValue> OstrelRdAxisGrid::VerticalAxiss() const { return m_verticalAxiss; }

void OstrelRdAxisGrid::VerticalAxiss(const std::vector<CAxisNameValue>& axes)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // Sorted for the same reason as the horizontal list; here front() and back() give ymin and
    // ymax.
    m_verticalAxiss = axes;
    std::stable_sort(m_verticalAxiss.begin(), m_verticalAxiss.end(), CompareAxisNameValue);
}

bool OstrelRdAxisGrid::ShowInternalGrid() const { return m_bShowInternalGrid; }

void OstrelRdAxisGrid::ShowInternalGrid(bool bShow)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_bShowInternalGrid = bShow;
}

double OstrelRdAxisGrid::Radius() const { return m_dRadius; }

void OstrelRdAxisGrid::Radius(double dRadius)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_dRadius = dRadius;
}

// A strict order, as sorting needs: equal positions compare equal.
bool OstrelRdAxisGrid::CompareAxisNameValue(const CAxisNameValue& a, const CAxisNameValue& b)
{
    return a.m_dValue < b.m_dValue;
}

// Queries -----------------------------------------------------------------

bool OstrelRdAxisGrid::IsVaild() const { return !m_horizontalAxiss.empty() && !m_verticalAxiss.empty(); }

cad::Point3dArray OstrelRdAxisGrid::GetCornerPoints() const
{
    // This guard must come first, because front() and back() are undefined on an empty list.
    // Callers see an invalid grid as an empty array.
    if (!IsVaild())
        return {};
    const double xmin = m_horizontalAxiss.front().m_dValue, xmax = m_horizontalAxiss.back().m_dValue;
    const double ymin = m_verticalAxiss.front().m_dValue, ymax = m_verticalAxiss.back().m_dValue;
    return {{xmin, ymin, 0.0}, {xmax, ymin, 0.0}, {xmax, ymax, 0.0}, {xmin, ymax, 0.0}};
}

bool OstrelRdAxisGrid::GetRangeStr(const cad::Point3d& pt, std::wstring& strText) const
{
    cad::Point2d offset;
    // Called only for its bounds test; the offset is dropped. Leaving here before strText is
    // assigned is what keeps the caller's text untouched on failure.
    if (!GetPosInAxis(pt, offset))
        return false;
    // The y coordinate picks the part before the hyphen and x the part after it. With vertical
    // axes A at 0 and B at 6000, and horizontal axes 1, 2 and 3 at 0, 8000 and 16000, the point
    // (10000, 3000) gives "A~B-2~3".
    strText = IntervalName(m_verticalAxiss, pt.y) + L"-" + IntervalName(m_horizontalAxiss, pt.x);
    return true;
}

bool OstrelRdAxisGrid::GetRangeStr(cad::ObjectId gridId, const cad::Point3d& pt, std::wstring& strText)
{
    cad::ObjectGuard<OstrelRdAxisGrid> grid(gridId, cad::OpenMode::forRead);
    return grid && grid->GetRangeStr(pt, strText);
}

bool OstrelRdAxisGrid::GetPosInAxis(const cad::Point3d& pt, cad::Point2d& offset) const
{
    const cad::Point3dArray corners = GetCornerPoints();
    // Corner 0 is (xmin, ymin) and corner 2 is (xmax, ymax), so these two bound the whole grid.
    // The empty test has to stay in front, as it stops the indexing on an invalid grid. The
    // point's Z plays no part.
    if (corners.empty() || pt.x < corners[0].x || pt.x > corners[2].x || pt.y < corners[0].y ||
        pt.y > corners[2].y)
        return false;
    // With the first corner at (1000, 2000), the point (4000, 2500) gives the offset (3000, 500).
    offset = cad::Point2d(pt.x - corners[0].x, pt.y - corners[0].y);
    return true;
}

bool OstrelRdAxisGrid::GetPosInAxis(cad::ObjectId gridId, const cad::Point3d& pt, cad::Point2d& offset)
{
    cad::ObjectGuard<OstrelRdAxisGrid> grid(gridId, cad::OpenMode::forRead);
    return grid && grid->GetPosInAxis(pt, offset);
}

// Filing ------------------------------------------------------------------

cad::Status OstrelRdAxisGrid::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The base entity's fields are filed while the arguments are evaluated, so they precede this
    // class's own, and their status is handed on to WriteVersioned. The order inside the lambda is
    // the file format and must match dwgInFields line for line.
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kCurrentVersion, [&] {
        pFiler->writeString(m_strAGName);
        WriteAxes(pFiler, m_horizontalAxiss);
        pFiler->writeUInt32(m_hal);
        WriteAxes(pFiler, m_verticalAxiss);
        pFiler->writeUInt32(m_val);
        pFiler->writeBool(m_bShowInternalGrid);
        pFiler->writeDouble(m_dRadius);
    });
}

cad::Status OstrelRdAxisGrid::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    return EntityFiling::ReadVersioned(pFiler, cad::Entity::dwgInFields(pFiler), kCurrentVersion,
                                       [&](std::uint16_t version) {
        // Only the layout of version 1 is known here. For any other version nothing is read and
        // the fields keep their values.
        if (version != 1)
            return;
        // The filer reads into a plain 32-bit integer, not into an enum, so the locations pass
        // through these two. They start from the current values, so a read that stores nothing
        // changes nothing.
        std::uint32_t hal = m_hal, val = m_val;
        CDwgInUtil::ReadStringItem(pFiler, m_strAGName);
        ReadAxes(pFiler, m_horizontalAxiss);
        pFiler->readUInt32(&hal);
        ReadAxes(pFiler, m_verticalAxiss);
        pFiler->readUInt32(&val);
        pFiler->readBool(&m_bShowInternalGrid);
        pFiler->readDouble(&m_dRadius);
        // The number is not checked against the enumerators. One outside them is kept as it is and
        // makes the drawing leave out the bubbles on those sides.
        m_hal = static_cast<HorizontalAxisLocation>(hal);
        m_val = static_cast<VerticalAxisLocation>(val);
    });
}

// Grips, snaps, extents and transform -------------------------------------

cad::Status OstrelRdAxisGrid::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // Without both lists there is no reference corner to carry along.
    if (!IsVaild())
        return cad::Status::ok;
    // A copy of the corner, not a reference to the axes: the loops below change front() itself,
    // and the shift must stay the same for every axis.
    const cad::Point3d c0(m_horizontalAxiss.front().m_dValue, m_verticalAxiss.front().m_dValue, 0.0);
    // Only the movement of this one point is used, so a rotation or scaling acts as a plain shift.
    // Scaling by 2 about the origin takes a corner at (1000, 2000) to (2000, 4000), and all X
    // positions grow by 1000 and all Y positions by 2000. An equal shift also keeps both lists
    // sorted, so no new sort is needed.
    const cad::Point3d c1 = xform * c0;
    for (CAxisNameValue& axis : m_horizontalAxiss)
        axis.m_dValue += c1.x - c0.x;
    for (CAxisNameValue& axis : m_verticalAxiss)
        axis.m_dValue += c1.y - c0.y;
    recordGraphicsModified();
    return cad::Status::ok;
}

cad::Status OstrelRdAxisGrid::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    const cad::Point3dArray corners = GetCornerPoints();
    // Appended, so points already in the caller's array stay. An invalid grid adds none.
    gripPoints.insert(gripPoints.end(), corners.begin(), corners.end());
    return cad::Status::ok;
}

cad::Status OstrelRdAxisGrid::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // No axis is moved from a single corner here; the indices and the offset go to the base entity
    // unchanged.
    return cad::Entity::subMoveGripPointsAt(indices, offset);
}

cad::Status OstrelRdAxisGrid::subGetStretchPoints(cad::Point3dArray& stretchPoints) const
{
    const cad::Point3dArray corners = GetCornerPoints();
    stretchPoints.insert(stretchPoints.end(), corners.begin(), corners.end());
    return cad::Status::ok;
}

cad::Status OstrelRdAxisGrid::subMoveStretchPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // Handled like the grips: after the write check, the base entity decides what the stretch
    // does.
    return cad::Entity::subMoveStretchPointsAt(indices, offset);
}

cad::Status OstrelRdAxisGrid::subGetOsnapPoints(cad::OsnapMode, cad::GsMarker, const cad::Point3d&,
                                                const cad::Point3d&, const cad::Matrix3d&,
                                                cad::Point3dArray& snapPoints, cad::IntArray&) const
{
    // The snap mode, pick point and view are ignored, so the same four corners are offered for
    // every mode.
    const cad::Point3dArray corners = GetCornerPoints();
    snapPoints.insert(snapPoints.end(), corners.begin(), corners.end());
    return cad::Status::ok;
}

cad::Status OstrelRdAxisGrid::subGetGeomExtents(cad::Extents3d& extents) const
{
    // The corners all lie at Z = 0, so the box is flat.
    extents.addPoints(GetCornerPoints());
    return cad::Status::ok;
}
