/*
 * Draws the recurring parts of the clock system diagram: cable labels, device blocks, aligned
 * texts and axis range texts. The text style, layer and subsystem name are fixed at construction
 * and applied by the drawing methods, so the parts look alike. A branch's label takes two steps:
 * GetBranchDimensionItems builds its items, and AddCableDimension places them through the caller's
 * pen.
 */
#include "main/sysdwg/CClockDrawingStyle.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CRdAxisGridUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Scale3d.h"

CClockDrawingStyle::CClockDrawingStyle(const cad::ObjectId& textStyleId, const std::wstring& strLayer)
    : m_textStyleId(textStyleId), m_strLayer(strLayer),
      m_strSubSystemName(CSubSystemUtil::GetSubSystem(kSubSystem).m_strName)
{
}

void CClockDrawingStyle::GetBranchDimensionItems(const CClockBranch& branch, std::vector<CDimensionItem>& items) const
{
    // The length is the branch's total, not that of one link: links of 12 m and 8 m are passed as
    // 20.
    items = CSystemDrawingUtil::GetSortedMergedCableDimensionItems(m_strSubSystemName, branch.m_dCableLength,
                                                                   branch.m_cables);
}

OstrelWcDimension* CClockDrawingStyle::AddCableDimension(CDrawingPen& pen, const cad::Point3d& position,
                                                         const std::vector<CDimensionItem>& items) const
{
    return CSystemDrawingUtil::AddLabelAtPoint(pen, position, items, OstrelWcDimension::kStartEnd,
                                               m_strSubSystemName, m_dTextHeight, m_dWidthFactor, m_textStyleId,
                                               m_strLayer);
}

cad::BlockReference* CClockDrawingStyle::DeviceBlock(CDrawingPen& pen, const CDeviceIdentity& identity,
                                                     const cad::Point3d& position, double& dWidth,
                                                     double& dHeight) const
{
    const cad::ObjectId entityId = identity.GetObjectId();
    // The block definition and scale come from the device's plan entity; only the x scale is
    // passed on.
    cad::BlockReference* reference = pen.Block(OstrelRDDevice::GetBlkDefId(entityId), position,
                                               OstrelRDDevice::GetScale(entityId).sx, m_strLayer);
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(reference, extents);
    // The size is measured on the placed reference, so it includes the scale, and the caller can
    // lay out neighbouring parts by it. Both values are zero when the pen gives no block.
    dWidth = reference ? extents.maxPoint().x - extents.minPoint().x : 0.0;
    dHeight = reference ? extents.maxPoint().y - extents.minPoint().y : 0.0;
    return reference;
}

void CClockDrawingStyle::AlignedText(CDrawingPen& pen, const cad::Point3d& position, const std::wstring& text,
                                     cad::TextHorzMode horzMode, cad::TextVertMode vertMode) const
{
    auto* entity = new cad::Text(position, text, m_textStyleId, m_dTextHeight, 0.0);
    entity->setWidthFactor(m_dWidthFactor);
    entity->setHorizontalMode(horzMode);
    entity->setVerticalMode(vertMode);
    // Position and alignment point are set to the same place, so the given point is the anchor
    // whichever modes the caller chooses.
    entity->setPosition(position);
    entity->setAlignmentPoint(position);
    pen.Add(entity, m_strLayer);
}

void CClockDrawingStyle::AxisRangeText(CDrawingPen& pen, const CDeviceIdentity& identity,
                                       const cad::Point3d& position, cad::TextHorzMode horzMode) const
{
    cad::Point3d planPosition;
    std::wstring range;
    // The range is looked up at the device's place in the plan, while the text goes to the given
    // place in the diagram. Without a plan position or a matching range, nothing is drawn.
    if (CDeviceUtil::GetDevicePositionById(identity.GetObjectId(), planPosition) &&
        CRdAxisGridUtil::FindAxisRangeText(planPosition, range))
        AlignedText(pen, position, range, horzMode, cad::TextVertMode::base);
}
