#include "main/sysdwg/CStandardSystemDrawingCmd.h"

#include "appcommon/CEditRdJiGuiDeviceDlg.h"
#include "main/sysdwg/CStdSysDwgChild.h"
#include "main/sysdwg/CStdSysDwgRoute.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/COptionUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>

CStandardSystemDrawingCmd::CStandardSystemDrawingCmd() = default;

CStandardSystemDrawingCmd::~CStandardSystemDrawingCmd() = default;

void CStandardSystemDrawingCmd::PrepareSettings()
{
    m_textStyleId = COptionUtil::GetTextStyleId(L"弱电文字");
    m_dWidthFactor = 0.7;
    m_dTextHeight = 300.0;
    m_strLayer = L"标准版系统图";
    CLayerUtil::CreateIfNotExist(m_strLayer, 7, cad::workingDatabase());
}

void CStandardSystemDrawingCmd::Execute()
{
    PrepareSettings();
    int nInfoScale = 0;
    if (!CSystemDrawingPreamble::ReadDrawingScale(nInfoScale, L"绘图比例未设置.\n请设置绘图比例后重试."))
        return;
    CDevice parent;
    std::vector<CDevice> cabinetDevices;
    if (!PickParent(parent, cabinetDevices))
        return;
    cad::ObjectIdArray sampleIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择子设备样例(用于过滤目标子设备):", sampleIds, OstrelRDDevice::desc()))
        return;
    std::set<int> samples;
    for (const cad::ObjectId& id : sampleIds) {
        std::vector<CDevice> held;
        OstrelDeviceCollection::GetDevices(id, held);
        for (const CDevice& device : held)
            samples.insert(device.DeviceID);
    }
    for (const CDevice& device : cabinetDevices) {
        if (samples.count(device.DeviceID) != 0) {
            cad::printToCommandLine(
                cad::format(L"\n子设备样例中包含父设备类型,设备名称为%s, 请重试.", device.Name.c_str()));
            return;
        }
    }
    cad::ObjectIdArray childIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n请框选子设备:", childIds, OstrelRDDevice::desc()))
        return;
    if (!CTopologyMapUtil::LoadTopology() && !CTopologyMapUtil::CreateTopology()) {
        cad::printToCommandLine(L"\n拓扑关系创建失败.");
        return;
    }
    CTopologyMapUtil::SaveTopology();
    const std::vector<CStdSysDwgRoute> routes = FindRoutes(parent, childIds, samples);
    if (routes.empty()) {
        cad::printToCommandLine(L"\n您选择的父设备与子设备之间不存在连接关系.");
        return;
    }
    CollectChildren(parent.Name, routes);
}

bool CStandardSystemDrawingCmd::PickParent(CDevice& parent, std::vector<CDevice>& cabinetDevices) const
{
    cad::ResourceScope resources(cad::thisModuleResources());
    cad::Entity* pEntity = nullptr;
    cad::Point3d ptPick;
    if (!CSelectUtil::PromptSelectEntity(L"\n请选择系统图的父设备:", pEntity, OstrelRdJiGui::desc(), ptPick, false))
        return false;
    static_cast<OstrelRdJiGui*>(pEntity)->GetDevices(cabinetDevices);
    pEntity->close();
    CEditRdJiGuiDeviceDlg dialog;
    dialog.SetItems({}, cabinetDevices, CEditRdJiGuiDeviceDlg::kModeChoose, true);
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    const auto chosen = std::find_if(cabinetDevices.begin(), cabinetDevices.end(), [&](const CDevice& device) {
        return device.identity.GetRoomDeviceSequence() == dialog.GetSelectedSequence();
    });
    if (chosen == cabinetDevices.end())
        return false;
    parent = *chosen;
    return true;
}

std::vector<CStdSysDwgRoute> CStandardSystemDrawingCmd::FindRoutes(const CDevice& parent,
                                                                   const cad::ObjectIdArray& childIds,
                                                                   const std::set<int>& sampleIds) const
{
    CTopologyMap& topology = CTopologyMap::GetInstance();
    const cad::ObjectId parentId = parent.identity.GetObjectId();
    std::vector<CStdSysDwgRoute> routes;
    for (const cad::ObjectId& childId : childIds) {
        std::vector<CDevice> held;
        OstrelDeviceCollection::GetDevices(childId, held);
        const auto sampled = std::find_if(held.begin(), held.end(), [&](const CDevice& device) {
            return sampleIds.count(device.DeviceID) != 0;
        });
        if (sampled == held.end())
            continue;
        const std::wstring key = CStationModel::GetRouteKey(parent, *sampled);
        std::wstring error;
        CStdSysDwgRoute route;
        if (!topology.CalculateLinkRoute(key, parentId, sampled->identity.GetObjectId(), {}, false, false, error,
                                         route.m_dLength))
            continue;
        route.m_strHandle = childId.handle().toString();
        routes.push_back(route);
    }
    return routes;
}

void CStandardSystemDrawingCmd::CollectChildren(const std::wstring& strParentName,
                                                const std::vector<CStdSysDwgRoute>& routes)
{
    double dMaxWidth = 0.0, dMaxHeight = 0.0;
    std::vector<CStdSysDwgChild> children;
    for (const CStdSysDwgRoute& route : routes) {
        const cad::ObjectId id =
            CDwgDatabaseUtil::HandleToObjectId(cad::Handle(route.m_strHandle), cad::workingDatabase());
        {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            cad::Extents3d extents;
            if (entity && entity->getGeomExtents(extents) == cad::Status::ok) {
                dMaxWidth = std::max(dMaxWidth, extents.maxPoint().x - extents.minPoint().x);
                dMaxHeight = std::max(dMaxHeight, extents.maxPoint().y - extents.minPoint().y);
            }
        }
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (!device)
            continue;
        CStdSysDwgChild child;
        child.m_dLength = route.m_dLength;
        cad::Point3d position;
        double dRotation = 0.0;
        device->Get(child.m_blkDefId, position, child.m_dScale, dRotation);
        std::vector<CDevice> held;
        device->GetDevices(held);
        for (const CDevice& heldDevice : held)
            child.m_names.push_back(heldDevice.Name);
        children.push_back(child);
    }
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n请选择系统图插入点(将为系统图父设备中心)", ptInsert))
        return;
    DrawLayout(ptInsert, strParentName, children, 5.0 * dMaxWidth, 4.0 * dMaxHeight);
}

std::wstring CStandardSystemDrawingCmd::FormatLength(double dLength)
{
    return CConvertUtil::ToString(dLength, 2, true) + L"m";
}

void CStandardSystemDrawingCmd::DrawLayout(const cad::Point3d& ptInsert, const std::wstring& strParentName,
                                           const std::vector<CStdSysDwgChild>& children, double dColumnOffset,
                                           double dRowPitch)
{
    const double h = m_dTextHeight, dx = dColumnOffset, dy = dRowPitch;
    AddCentredText(ptInsert, strParentName, true);
    double dNameWidth = 0.0, dNameHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(strParentName.c_str(), h, m_dWidthFactor, m_textStyleId, dNameWidth,
                                     dNameHeight);
    const double dRectWidth = 1.2 * dNameWidth;
    auto* pRect = new OstrelDeviceRect(ptInsert, dRectWidth, 1.2 * dNameHeight);
    if (CDwgDatabaseUtil::PostToCurrentLayout(pRect, m_strLayer.c_str()).isNull())
        delete pRect;
    const cad::Point3d R(ptInsert.x + dRectWidth / 2.0, ptInsert.y, 0.0);
    const double span = (static_cast<double>(children.size()) - 1.0) * dy;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const CStdSysDwgChild& child = children[i];
        const double y = R.y + span / 2.0 - static_cast<double>(i) * dy;
        const cad::Point3d end(R.x + 1.5 * dx, y, 0.0);
        CPolylineUtil::Add({{R.x, R.y}, {R.x + dx / 2.0, R.y}, {R.x + dx / 2.0, y}, {end.x, y}}, 0.0,
                           m_strLayer.c_str());
        AddCentredText({R.x + dx, y + 0.2 * h, 0.0}, FormatLength(child.m_dLength), false);
        double bw = 0.0, bh = 0.0;
        CSystemDrawingUtil::GetBlockSize(child.m_blkDefId, child.m_dScale, bw, bh);
        const cad::Point3d ptBlock(end.x + bw / 2.0, y, 0.0);
        CBlockUtil::InsertBlockRef(child.m_blkDefId, ptBlock, child.m_dScale, 0.0, m_strLayer.c_str());
        double dRight = ptBlock.x + bw / 2.0;
        for (const std::wstring& name : child.m_names) {
            const double w = TextWidth(name);
            AddCentredText({dRight + h / 2.0 + w / 2.0, y, 0.0}, name, true);
            dRight += h / 2.0 + w;
        }
    }
}

cad::ObjectId CStandardSystemDrawingCmd::AddCentredText(const cad::Point3d& pt, const std::wstring& text,
                                                        bool bMiddle) const
{
    const cad::ObjectId id = CTextUtil::Add(pt, text.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId, 0.0,
                                            m_strLayer.c_str(), cad::workingDatabase());
    CTextUtil::SetAlignment(id, cad::TextHorzMode::center,
                            bMiddle ? cad::TextVertMode::middle : cad::TextVertMode::base);
    return id;
}

double CStandardSystemDrawingCmd::TextWidth(const std::wstring& text) const
{
    double dWidth = 0.0, dHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(text.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId, dWidth, dHeight);
    return dWidth;
}
