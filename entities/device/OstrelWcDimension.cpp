// The label's fields, accessors, filing, grips and transforms; drawing,
// explode and the layout of the rows are in OstrelWcDimensionDraw.cpp.
#include "entities/device/OstrelWcDimension.h"

#include "entities/device/CountedItems.h"
#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "appcommon/CDimensionItemUtil.h"
#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Vector2d.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>
#include <memory>

CAD_RX_DEFINE_MEMBERS(OstrelWcDimension)

using DeviceEntitySupport::SetField;
using DeviceEntitySupport::TextOf;

OstrelWcDimension::OstrelWcDimension() = default;

// Rotation and subsystem name are not parameters: they start as 0 and empty, and a caller that
// needs others sets them afterwards. The length is taken as given, not fitted to the items.
OstrelWcDimension::OstrelWcDimension(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dLength,
                                     double dTextHeight, double dWidthFactor, TextAlignment alignment,
                                     cad::ObjectId textStyleId, bool bLeadLine,
                                     const std::vector<CDimensionItem>& topItems,
                                     const std::vector<CDimensionItem>& bottomItems)
    : m_startPoint(ptStart),
      m_endPoint(ptEnd),
      m_dLength(dLength),
      m_dTextHeight(dTextHeight),
      m_dWidthFactor(dWidthFactor),
      m_textAlignment(alignment),
      m_textStyleId(textStyleId),
      m_bLeadLine(bLeadLine),
      m_topItems(topItems),
      m_bottomItems(bottomItems)
{
}

OstrelWcDimension::~OstrelWcDimension() = default;

void OstrelWcDimension::rxInit() { rxInit(nullptr); }

void OstrelWcDimension::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelWcDimension>(L"OstrelWcDimension", L"Entity", L"OSTRELWCDIMENSION",
                                                   L"OstrelWeakCurrentDB", appNameChange);
}

// Accessors ---------------------------------------------------------------

void OstrelWcDimension::SetRotation(double dRotation) { SetField(*this, m_dRotation, dRotation); }

// Changes the height alone. The stored shelf length is not refitted, so call UpdateLength
// afterwards if the shelf should match the new text width; the same holds for the width factor,
// the text style and the items.
void OstrelWcDimension::SetTextHeight(double dHeight) { SetField(*this, m_dTextHeight, dHeight); }

void OstrelWcDimension::SetWidthFactor(double dWidthFactor) { SetField(*this, m_dWidthFactor, dWidthFactor); }

void OstrelWcDimension::SetTextStyle(cad::ObjectId styleId) { SetField(*this, m_textStyleId, styleId); }

void OstrelWcDimension::SetSubSystemName(const wchar_t* pszName)
{
    SetField(*this, m_strSubSystemName, TextOf(pszName));
}

void OstrelWcDimension::SetLeadLine(bool bLeadLine) { SetField(*this, m_bLeadLine, bLeadLine); }

void OstrelWcDimension::SetDimensionItems(const std::vector<CDimensionItem>& topItems,
                                          const std::vector<CDimensionItem>& bottomItems)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // Both lists are replaced before the one graphics notification, so the label is not marked
    // modified with only one of them changed.
    m_topItems = topItems;
    m_bottomItems = bottomItems;
    recordGraphicsModified();
}

void OstrelWcDimension::GetAllDimensionItems(std::vector<CDimensionItem>& items) const
{
    // Assignment discards whatever the caller's vector held; the bottom items are then appended.
    items = m_topItems;
    items.insert(items.end(), m_bottomItems.begin(), m_bottomItems.end());
}

void OstrelWcDimension::GetAllDimensionItems(std::vector<CDimensionItem>& topItems,
                                             std::vector<CDimensionItem>& bottomItems) const
{
    topItems = m_topItems;
    bottomItems = m_bottomItems;
}

std::wstring OstrelWcDimension::GetAllDimString() const
{
    std::vector<CDimensionItem> items;
    GetAllDimensionItems(items);
    std::wstring text;
    for (const CDimensionItem& item : items)
        text += item.GetText() + L"\n";
    // Removes the break added after the last row, and with it the breaks of blank rows at the end:
    // texts "A", "B" and "" give "A\nB". Blank rows between others stay.
    while (!text.empty() && text.back() == L'\n')
        text.pop_back();
    return text;
}

void OstrelWcDimension::UpdateLength()
{
    // At text height 3.5 the margin is 0.525, so a widest row of 20 gives a length of 21.05. The
    // width is measured in the style the rows are drawn in, which may not be the label's own.
    const double length = GetTextMaxWidth(GetDrawingTextStyle()) + 2.0 * GetMargin();
    // The sign of the old length is the only record of a backwards shelf, so it is carried over:
    // -10 becomes -21.05. A length of 0 counts as forwards.
    SetField(*this, m_dLength, m_dLength < 0.0 ? -length : length);
}

// Geometry ----------------------------------------------------------------

double OstrelWcDimension::GetMargin() const { return 0.15 * m_dTextHeight; }

cad::Point3d OstrelWcDimension::GetFarEnd() const
{
    // Uses the signed length, so a negative one puts the far end opposite to the rotation. With
    // the elbow at (0,0), rotation 0 and length -10 it is at (-10,0).
    return CGePointUtil::PolarPoint(m_endPoint, m_dRotation, m_dLength);
}

cad::Point3d OstrelWcDimension::GetShelfGrip() const
{
    // Uses the absolute length so that the direction from elbow to grip is the rotation itself,
    // which subMoveGripPointsAt relies on when it takes the angle back from the dragged grip. For
    // length -10 at rotation 0 the grip is at (10,0).
    return CGePointUtil::PolarPoint(m_endPoint, m_dRotation, std::fabs(m_dLength));
}

cad::ObjectId OstrelWcDimension::GetDrawingTextStyle() const
{
    // The fallback is looked up on each call and not stored, so a label without a style follows
    // later changes of the drawing's current one.
    if (!m_textStyleId.isNull())
        return m_textStyleId;
    // A label not yet in a drawing has no database of its own. If there is no working database
    // either, the result is a null id.
    const cad::Database* db = database() ? database() : cad::workingDatabase();
    return db ? db->textstyle() : cad::ObjectId();
}

double OstrelWcDimension::GetTextMaxWidth(cad::ObjectId styleId) const
{
    // One width covers both lists, so the shelf length fits the widest row whether it is above or
    // below.
    return std::max(CDimensionItemUtil::GetMaxTextWidth(m_topItems, m_dTextHeight, m_dWidthFactor, styleId),
                    CDimensionItemUtil::GetMaxTextWidth(m_bottomItems, m_dTextHeight, m_dWidthFactor, styleId));
}

cad::Polyline* OstrelWcDimension::GetPolyline() const
{
    // The start point is included even without a lead line, so it still counts for snaps, extents
    // and intersections.
    return CPolylineUtil::NewPolyline(cad::Point3dArray{m_startPoint, m_endPoint, GetFarEnd()}, false);
}

// Filing ------------------------------------------------------------------

void OstrelWcDimension::DimensionItemDwgOut(cad::DwgFiler* pFiler, const CDimensionItem& item)
{
    // DimensionItemDwgIn has to mirror this order and these types field by field. Items are filed
    // one after another, so a mismatch would shift the reading of all that follows.
    pFiler->writeString(item.m_strText);
    pFiler->writeString(item.m_strMaterialName);
    pFiler->writeString(item.m_strSpec);
    pFiler->writeString(item.m_strUnit);
    pFiler->writeDouble(item.m_dLength);
    pFiler->writeInt32(item.m_nCount);
    pFiler->writeString(item.m_strKind);
    pFiler->writeBool(item.m_bPlainText);
}

void OstrelWcDimension::DimensionItemDwgIn(cad::DwgFiler* pFiler, CDimensionItem& item)
{
    CDwgInUtil::ReadStringItem(pFiler, item.m_strText);
    CDwgInUtil::ReadStringItem(pFiler, item.m_strMaterialName);
    CDwgInUtil::ReadStringItem(pFiler, item.m_strSpec);
    CDwgInUtil::ReadStringItem(pFiler, item.m_strUnit);
    pFiler->readDouble(&item.m_dLength);
    pFiler->readInt32(&item.m_nCount);
    CDwgInUtil::ReadStringItem(pFiler, item.m_strKind);
    pFiler->readBool(&item.m_bPlainText);
}

cad::Status OstrelWcDimension::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kVersion, [&] {
        pFiler->writePoint3d(m_startPoint);
        pFiler->writePoint3d(m_endPoint);
        pFiler->writeDouble(m_dLength);
        pFiler->writeDouble(m_dRotation);
        pFiler->writeDouble(m_dTextHeight);
        pFiler->writeDouble(m_dWidthFactor);
        pFiler->writeInt32(m_textAlignment);
        pFiler->writeHardPointerId(m_textStyleId);
        pFiler->writeBool(m_bLeadLine);
        pFiler->writeString(m_strSubSystemName);
        // One writer serves both lists; the top items must go first because dwgInFields reads them
        // first.
        const auto writeItem = [pFiler](const CDimensionItem& item) { DimensionItemDwgOut(pFiler, item); };
        WriteCountedItems(pFiler, m_topItems, writeItem);
        WriteCountedItems(pFiler, m_bottomItems, writeItem);
    });
}

cad::Status OstrelWcDimension::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    // The base entity's data comes first in the record and has to be consumed before the version
    // and the label's own fields.
    const cad::Status parentStatus = cad::Entity::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kVersion, [&](std::uint16_t version) {
        // Version 0 leaves the label's fields, both item lists included, as they are.
        if (version == 0)
            return;
        pFiler->readPoint3d(&m_startPoint);
        pFiler->readPoint3d(&m_endPoint);
        pFiler->readDouble(&m_dLength);
        pFiler->readDouble(&m_dRotation);
        pFiler->readDouble(&m_dTextHeight);
        pFiler->readDouble(&m_dWidthFactor);
        // readInt32 needs an integer to write to, so the enum goes through a local. It starts with
        // the present alignment, which therefore survives if the read stores nothing.
        std::int32_t alignment = m_textAlignment;
        pFiler->readInt32(&alignment);
        // The number is not range-checked: values other than 0 and 1 are kept as they are and mean
        // the far end.
        m_textAlignment = static_cast<TextAlignment>(alignment);
        pFiler->readHardPointerId(&m_textStyleId);
        pFiler->readBool(&m_bLeadLine);
        CDwgInUtil::ReadStringItem(pFiler, m_strSubSystemName);
        const auto readItem = [pFiler](CDimensionItem& item) { DimensionItemDwgIn(pFiler, item); };
        ReadCountedItems(pFiler, m_topItems, readItem);
        ReadCountedItems(pFiler, m_bottomItems, readItem);
    });
}

// Host overrides ----------------------------------------------------------

void OstrelWcDimension::subList() const
{
    cad::Entity::subList();
    cad::print(L"\n起始点坐标:(%.4f,%.4f)", m_startPoint.x, m_startPoint.y);
    std::wstring styleName;
    // Prints the style only when the label has one of its own and its name can be found; the
    // drawing's current style used as a fallback is not listed.
    if (m_textStyleId.isValid() && CTextStyleUtil::GetName(m_textStyleId, styleName))
        cad::print(L"\n文字样式: %s", styleName.c_str());
}

cad::Status OstrelWcDimension::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    // Leaving this grip out moves the others down by one index, which subMoveGripPointsAt makes up
    // for with its shift.
    if (m_bLeadLine)
        gripPoints.push_back(m_startPoint);
    gripPoints.push_back(m_endPoint);
    gripPoints.push_back(GetShelfGrip());
    return cad::Status::ok;
}

cad::Status OstrelWcDimension::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // Without a lead line the grips are those with a lead line less the
    // first, and the elbow's grip carries the whole label.
    const int shift = m_bLeadLine ? 0 : 1;
    for (int index : indices) {
        // Tested before the shift is added: without a lead line, -1 would otherwise become 0 and
        // move the start point.
        if (index < 0)
            continue;
        // Without a lead line, grip 0 becomes case 1 and grip 1 becomes case 2; case 0 cannot be
        // reached then.
        switch (index + shift) {
        case 0:
            m_startPoint += offset;
            break;
        case 1:
            m_endPoint += offset;
            // The start point has no grip of its own here but is still the first vertex of the
            // outline, so it has to travel with the elbow.
            if (!m_bLeadLine)
                m_startPoint += offset;
            break;
        case 2: {
            // Worked out before the length and rotation change, since GetShelfGrip depends on
            // both.
            const cad::Point3d moved = GetShelfGrip() + offset;
            // With the elbow at (0,0), length 10 and rotation 0, dragging by (0,10) takes the grip
            // to (10,10): the length becomes about 14.14 and the angle 45 degrees. Without a lead
            // line only the angle changes and the length stays 10. A distance is not negative, so
            // a backwards shelf runs forwards after such a drag.
            if (m_bLeadLine)
                m_dLength = m_endPoint.distanceTo(moved);
            m_dRotation = CGePointUtil::GetAngleOnXOY(m_endPoint, moved);
            break;
        }
        default:
            break;
        }
    }
    recordGraphicsModified();
    return cad::Status::ok;
}

cad::Status OstrelWcDimension::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                                 const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                                 const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                                 cad::IntArray& geomIds) const
{
    // Built from the present fields for this one query and freed on return, so there is no outline
    // to keep up to date.
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    polyline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return cad::Status::ok;
}

cad::Status OstrelWcDimension::subGetGeomExtents(cad::Extents3d& extents) const
{
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    // The polyline's own status is passed on, so a failure to get extents reaches the caller.
    return polyline->getGeomExtents(extents);
}

cad::Status OstrelWcDimension::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                                cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                                cad::GsMarker otherGsMarker) const
{
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    // The temporary outline stands in for the label, so the intersection type and both markers are
    // handed on unchanged.
    return polyline->intersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}

cad::Status OstrelWcDimension::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                                const cad::Plane& projPlane, cad::Point3dArray& points,
                                                cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const
{
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    return polyline->intersectWith(pEnt, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

cad::Status OstrelWcDimension::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    m_startPoint.transformBy(xform);
    m_endPoint.transformBy(xform);
    // Length and height scale together, and the margin follows because it is derived from the
    // height: a scale of 2 takes 10 and 3.5 to 20 and 7, and the margin from 0.525 to 1.05. The
    // width factor is a ratio and stays.
    m_dLength *= xform.scale();
    m_dTextHeight *= xform.scale();
    // Without a lead line the rows turn with the shelf: its direction taken
    // through the transform (so a shelf of length 0, or one running
    // backwards, turns too). With a lead line the shelf keeps its direction.
    if (!m_bLeadLine) {
        // A quarter turn takes rotation 0 from (1,0,0) to (0,1,0), which gives 90 degrees. Only
        // the direction is used, so a uniform scale does not alter the angle.
        const cad::Vector3d direction = xform * cad::Vector3d(std::cos(m_dRotation), std::sin(m_dRotation), 0.0);
        // A transform that turns the shelf direction almost onto the Z axis leaves no usable angle
        // in plan, so the old rotation is kept.
        if (const cad::Vector2d plan(direction.x, direction.y); plan.length() > 1e-7)
            m_dRotation = plan.angle();
    }
    recordGraphicsModified();
    return cad::Status::ok;
}
