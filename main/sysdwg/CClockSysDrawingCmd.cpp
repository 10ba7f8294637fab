#include "main/sysdwg/CClockSysDrawingCmd.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CRdAxisGridUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/database/Database.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

namespace {

constexpr int kClockSubSystem = 9;

} // namespace

CClockSysDrawingCmd::CClockSysDrawingCmd() : m_strSubSystemName(CSubSystemUtil::GetSubSystem(kClockSubSystem).m_strName) {}

CClockSysDrawingCmd::~CClockSysDrawingCmd() = default;

void CClockSysDrawingCmd::GetBranchDimensionItems(const CClockBranch& branch, std::vector<CDimensionItem>& items) const
{
    items = CSystemDrawingUtil::GetSortedMergedCableDimensionItems(m_strSubSystemName, branch.m_dCableLength,
                                                                   branch.m_cables);
}

cad::ObjectId CClockSysDrawingCmd::AddCableDimension(const cad::Point3d& position,
                                                     const std::vector<CDimensionItem>& items) const
{
    return CSystemDrawingUtil::AddLabelAtPoint(position, items, OstrelWcDimension::kStartEnd, m_strSubSystemName,
                                               m_dTextHeight, m_dWidthFactor, m_textStyleId, m_strLayer);
}

cad::ObjectId CClockSysDrawingCmd::InsertDeviceBlock(const CDeviceIdentity& identity, const cad::Point3d& position,
                                                     double& dWidth, double& dHeight) const
{
    const cad::ObjectId entityId = identity.GetObjectId();
    const cad::ObjectId blockId =
        CBlockUtil::InsertBlockRef(OstrelRDDevice::GetBlkDefId(entityId), position,
                                   OstrelRDDevice::GetScale(entityId).sx, 0.0, m_strLayer.c_str());
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(blockId, extents);
    dWidth = blockId.isNull() ? 0.0 : extents.maxPoint().x - extents.minPoint().x;
    dHeight = blockId.isNull() ? 0.0 : extents.maxPoint().y - extents.minPoint().y;
    return blockId;
}

cad::ObjectId CClockSysDrawingCmd::AddAlignedText(const cad::Point3d& position, const std::wstring& text,
                                                  cad::TextHorzMode horzMode, cad::TextVertMode vertMode) const
{
    const cad::ObjectId textId = CTextUtil::Add(position, text.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId,
                                                0.0, m_strLayer.c_str(), cad::workingDatabase());
    CTextUtil::SetAlignment(textId, horzMode, vertMode);
    return textId;
}

void CClockSysDrawingCmd::AddAxisRangeText(const CDeviceIdentity& identity, const cad::Point3d& position,
                                           cad::TextHorzMode horzMode) const
{
    cad::Point3d planPosition;
    std::wstring range;
    if (CDeviceUtil::GetDevicePositionById(identity.GetObjectId(), planPosition) &&
        CRdAxisGridUtil::FindAxisRangeText(planPosition, range))
        AddAlignedText(position, range, horzMode, cad::TextVertMode::base);
}

CDevice CClockSysDrawingCmd::FindDevice(const CDeviceIdentity& identity) const
{
    const auto it = m_deviceMap.find(identity.ToString());
    return it == m_deviceMap.end() ? CDevice() : it->second;
}
