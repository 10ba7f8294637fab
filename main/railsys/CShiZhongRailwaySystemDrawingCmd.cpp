#include "main/railsys/CShiZhongRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CClockPowerDlg.h"
#include "main/sysdwg/CClockSysDrawingUtil.h"
#include "main/sysdwg/CRowDeviceCountDlg.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CDimensionItem.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CLineUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>

CShiZhongRailwaySystemDrawingCmd::CShiZhongRailwaySystemDrawingCmd() = default;

CShiZhongRailwaySystemDrawingCmd::~CShiZhongRailwaySystemDrawingCmd() = default;

void CShiZhongRailwaySystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, L"绘图比例未设置.\n请设置绘图比例后重试.",
                                                  CSystemDrawingPreamble::ScaleRule::positive))
        return;
    int perRow = 0;
    PowerSupply power;
    if (!AskRowAndPower(perRow, power))
        return;
    CCableDbUtil::RefreshCableCache();
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::vector<CClockBranch> branches;
    if (!CheckAndGetBranches(devices, branches))
        return;
    cad::Point3d ptInsert;
    cad::ObjectId cabinetBlockId;
    if (!CClockSysDrawingUtil::PrepareDrawing(true, ptInsert, cabinetBlockId, m_textStyleId, m_strLayer))
        return;
    DrawSystem(ptInsert, cabinetBlockId, branches, GetColumnUnit(devices), perRow, power);
}

bool CShiZhongRailwaySystemDrawingCmd::AskRowAndPower(int& nPerRow, PowerSupply& power) const
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CRowDeviceCountDlg rowDialog;
    if (rowDialog.doModal() != cad::Dialog::kOk)
        return false;
    nPerRow = rowDialog.GetDeviceCount();
    CClockPowerDlg powerDialog;
    if (powerDialog.doModal() != cad::Dialog::kOk)
        return false;
    powerDialog.GetPowerInfo(power.name, power.cableSpec, power.cableLength);
    return true;
}

bool CShiZhongRailwaySystemDrawingCmd::CheckAndGetBranches(const std::vector<CDevice>& devices,
                                                           std::vector<CClockBranch>& branches)
{
    CDeviceUtil::GetDeviceMap(m_deviceMap);
    const std::vector<CDevice> masters = CClockSysDrawingUtil::GetMasterClockBoxes(devices);
    if (masters.size() != 1) {
        cad::MessageBox::show(L"应该有且只有一个母钟信息接口箱!");
        return false;
    }
    m_masterClockBox = masters.front();
    if (!CSystemDrawingPreamble::LoadTopology())
        return false;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    std::vector<CDeviceLink> links;
    CFasUtil::GetChildLinks(m_masterClockBox.identity, L"", devices, links);
    branches.clear();
    for (const CDeviceLink& link : links) {
        if (link.cables.empty()) {
            cad::MessageBox::show(L"请先完成所有连接关系中线缆的定义.");
            return false;
        }
        CClockBranch branch;
        branch.m_links.push_back(link);
        CDeviceLink::ParseCables(link.cables, branch.m_cables);
        branch.m_dCableLength = topology.GetLinkCableLength(link.GetKey());
        branches.push_back(std::move(branch));
    }
    return true;
}

double CShiZhongRailwaySystemDrawingCmd::GetColumnUnit(const std::vector<CDevice>& devices) const
{
    double a = 0.0;
    for (const CDevice& clock : CClockSysDrawingUtil::GetSlaveClocks(devices)) {
        cad::Extents3d extents;
        const cad::ObjectId blockId = OstrelRDDevice::GetBlkDefId(clock.identity.GetObjectId());
        if (blockId.isNull())
            continue;
        CBlockUtil::GetBlkDefExtent(blockId, extents);
        a = std::max(a, (extents.maxPoint().x - extents.minPoint().x) / m_nDrawingScale * 1.2);
    }
    return a;
}

cad::ObjectId CShiZhongRailwaySystemDrawingCmd::InsertCabinetReference(const cad::ObjectId& cabinetBlockId,
                                                                       const cad::Point3d& ptInsert, double& dWidth,
                                                                       double& dHeight) const
{
    const cad::ObjectId cabinetId = CBlockUtil::InsertBlockRef(cabinetBlockId, ptInsert, 1.0 / m_nDrawingScale, 0.0,
                                                               m_strLayer.c_str());
    CGcslItem item;
    CSystemDrawingUtil::FillDeviceGcslItem(m_masterClockBox, item, m_strSubSystemName);
    CGcslXDataUtil::SetGcslItem(cabinetId, item);
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(cabinetId, extents);
    dWidth = cabinetId.isNull() ? 0.0 : extents.maxPoint().x - extents.minPoint().x;
    dHeight = cabinetId.isNull() ? 0.0 : extents.maxPoint().y - extents.minPoint().y;
    return cabinetId;
}

void CShiZhongRailwaySystemDrawingCmd::DrawSystem(const cad::Point3d& ptInsert, const cad::ObjectId& cabinetBlockId,
                                                  const std::vector<CClockBranch>& branches, double a, int nPerRow,
                                                  const PowerSupply& power)
{
    double W = 0.0, H = 0.0;
    InsertCabinetReference(cabinetBlockId, ptInsert, W, H);
    const double x0 = ptInsert.x + W;
    const double y0 = ptInsert.y + 0.95 * H;
    double rowOffset = 0.0, columnOffset = 0.0;
    int inRow = 0;
    std::vector<CSysDwgLineTarget> targets;
    for (std::size_t j = 0; j < branches.size(); ++j) {
        const CDeviceLink& link = branches[j].m_links.front();
        const CDevice device = FindDevice(link.childDeviceIdentity);
        if (inRow == nPerRow) {
            columnOffset = 0.0;
            inRow = 0;
            rowOffset += 8.0 * a;
            targets.clear();
        }
        const double rowY = y0 - rowOffset;
        const cad::Point3d position(x0 + 4.0 * a + columnOffset, rowY - 4.0 * a, 0.0);
        double bw = 0.0, bh = 0.0;
        const cad::ObjectId blockId = InsertDeviceBlock(device.identity, position, bw, bh);
        CGcslItem item;
        CSystemDrawingUtil::FillDeviceGcslItem(device, item, m_strSubSystemName);
        CGcslXDataUtil::SetGcslItem(blockId, item);
        CSysDwgLineTarget target;
        target.m_entityId = blockId;
        GetBranchDimensionItems(branches[j], target.m_dimensionItems);
        targets.push_back(target);
        AddAlignedText(cad::Point3d(position.x + 0.2 * bw, position.y - 0.5 * bh - m_dTextHeight, 0.0),
                       device.GetNumber(), cad::TextHorzMode::left, cad::TextVertMode::base);
        AddAxisRangeText(device.identity, cad::Point3d(position.x + 0.2 * bw, position.y + 0.5 * bh, 0.0),
                         cad::TextHorzMode::left);
        DrawPowerSupply(position, bh, a, power);
        columnOffset += 5.0 * a;
        ++inRow;
        if (inRow == nPerRow || j + 1 == branches.size())
            CSysDwgPatternUtil::DrawFanLinksHorizontal(cad::Point2d(x0, rowY), targets, CSysDwgPatternUtil::kRounded,
                                                       a, m_dTextHeight, m_dWidthFactor, m_textStyleId, m_strLayer,
                                                       256);
    }
    if (rowOffset > 0.95 * H)
        CLineUtil::Add(cad::Point3d(x0, y0 - 0.95 * H, 0.0), cad::Point3d(x0, y0 - rowOffset, 0.0),
                       m_strLayer.c_str());
}

void CShiZhongRailwaySystemDrawingCmd::DrawPowerSupply(const cad::Point3d& position, double dBlockHeight, double a,
                                                       const PowerSupply& power) const
{
    double textWidth = 0.0, textHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(power.name.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId, textWidth,
                                     textHeight);
    const double width = std::max(1.2 * textWidth, 1.2 * a);
    const double height = std::max(1.2 * textHeight, 1.2 * a);
    const cad::Point3d base(position.x, position.y - 1.5 * a, 0.0);
    const cad::ObjectId rectId = AddPowerRect(base, power.name, height, width);
    CGcslItem item;
    item.m_strName = L"供电模块";
    item.m_strUnit = L"个";
    item.m_dQuantity = 1.0;
    item.m_strSubSystemName = m_strSubSystemName;
    item.m_strMaterialType = L"设备";
    CGcslXDataUtil::SetGcslItem(rectId, item);
    CLineUtil::Add(cad::Point3d(position.x, position.y - 0.5 * dBlockHeight, 0.0),
                   cad::Point3d(position.x, base.y + 0.5 * height, 0.0), m_strLayer.c_str());
    CDimensionItem cable;
    cable.m_strText = power.name;
    cable.m_strMaterialName = power.name;
    cable.m_strSpec = power.cableSpec;
    cable.m_strUnit = L"m";
    cable.m_dLength = power.cableLength;
    cable.m_nCount = 1;
    cable.m_strKind = L"线缆";
    cable.m_strSubSystemName = m_strSubSystemName;
    AddCableDimension(cad::Point3d(position.x - 0.5 * width, base.y - height, 0.0), {cable});
}

cad::ObjectId CShiZhongRailwaySystemDrawingCmd::AddPowerRect(const cad::Point3d& ptBase, const std::wstring& name,
                                                             double dHeight, double dWidth) const
{
    auto* pRect = new OstrelDeviceRect(ptBase, dWidth, dHeight);
    pRect->SetName(name.c_str());
    pRect->SetTextStyleId(m_textStyleId);
    pRect->SetTextHeight(m_dTextHeight);
    pRect->SetWidthFactor(m_dWidthFactor);
    return CDwgDatabaseUtil::PostToModelSpace(pRect, m_strLayer.c_str());
}
