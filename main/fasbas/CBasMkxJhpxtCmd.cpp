#include "main/fasbas/CBasMkxJhpxtCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/fasbas/CBasJhpxtDrawing.h"

#include "appcommon/CCommonUtil.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CMkxConfigUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"
#include "host/platform/Format.h"
#include "host/ui/MessageBox.h"
#include "main/topology/CDeviceLinkRouteUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include <map>

namespace {

constexpr const wchar_t* kJhpxtNoCablesText = L"请先完成所有连接关系中线缆的定义.";

int JhpxtModuleCount(const std::map<std::wstring, int>& config, const std::wstring& name)
{
    for (const auto& [type, count] : config)
        if (CStringUtil::CompareNoCase(type, name) == 0)
            return count;
    return 0;
}

CBasJhpxtLinkItem JhpxtItem(const CDevice& previous, const CDevice& device, const CDeviceLink& link,
                            const CTopologyMap& topology, std::vector<std::wstring>& reportLines)
{
    CBasJhpxtLinkItem item;
    item.device = device;
    item.cables = CBasJhpxtCable::Parse(link.cables);
    item.dHopLength = CStationModel::GetHopLength(link, previous, device, topology, reportLines);
    return item;
}

const CDevice& JhpxtDeviceOf(const CStationModel& model, const CDeviceLink& link)
{
    static const CDevice kMissing;
    const CDevice* pDevice = model.FindDevice(link.childDeviceIdentity);
    return pDevice ? *pDevice : kMissing;
}

} // namespace

CBasMkxJhpxtCmd::CBasMkxJhpxtCmd() = default;

CBasMkxJhpxtCmd::~CBasMkxJhpxtCmd() = default;

void CBasMkxJhpxtCmd::RouteHops(const std::vector<CDevice>& controllers, const CStationModel& model,
                                CTopologyMap& topology)
{
    const CHeldDeviceLinks& held = model.GetHeldLinks();
    for (const CDevice& controller : controllers)
        for (const CDeviceLink& link : held.LinksTo(controller.identity)) {
            CDeviceIdentity start;
            std::wstring error;
            double length = 0.0;
            CDeviceLinkRouteUtil::CalculateLinkRoute(topology, link, held, start, error, length);
        }
}

bool CBasMkxJhpxtCmd::BuildControllers(const std::vector<CDevice>& controllers, const CStationModel& model,
                                       const CTopologyMap& topology, std::vector<CBasJhpxtController>& records,
                                       std::vector<std::wstring>& reportLines, std::wstring& message)
{
    const CHeldDeviceLinks& held = model.GetHeldLinks();
    const std::wstring commName = CBasDeviceUtil::GetCommModuleName();
    records.clear();
    for (const CDevice& controller : controllers) {
        std::map<std::wstring, int> config;
        CMkxConfigUtil::GetModuleConfigById(controller.identity.GetObjectId(), config);
        if (config.empty()) {
            message = cad::format(L"请先完成\"%s %s\"的模块箱/PLC配置!", controller.Name.c_str(),
                                  controller.GetNumber().c_str());
            return false;
        }
        CBasJhpxtController record;
        record.strNumber = controller.GetNumber();
        record.bPlc = controller.DeviceTypeID == CBasDeviceUtil::kPlcType;
        record.nCommModules = JhpxtModuleCount(config, commName);
        record.nIB16 = JhpxtModuleCount(config, L"IB16");
        record.nOB16 = JhpxtModuleCount(config, L"OB16");
        record.nIE8 = JhpxtModuleCount(config, L"IE8");
        record.nOE4 = JhpxtModuleCount(config, L"OE4");
        for (const CDeviceLoop& loop : controller.subDevices) {
            std::vector<CBasJhpxtLinkItem> chain;
            const CDevice* pPrevious = &controller;
            for (const CDeviceLink& link : held.ChildLinks(controller.identity, loop.name)) {
                if (link.cables.empty()) {
                    message = kJhpxtNoCablesText;
                    return false;
                }
                const CDevice& device = JhpxtDeviceOf(model, link);
                chain.push_back(JhpxtItem(*pPrevious, device, link, topology, reportLines));
                pPrevious = &device;
            }
            record.chains.push_back(chain);
        }
        for (const CDeviceLink& link : held.ChildLinks(controller.identity, L"")) {
            if (link.cables.empty()) {
                message = kJhpxtNoCablesText;
                return false;
            }
            const CDevice& device = JhpxtDeviceOf(model, link);
            std::vector<int> values;
            const bool hasInterfaces = CBasDeviceUtil::GetInterfaceValues(device, values);
            if (!values.empty() && values[0] > 0)
                record.chains.push_back({JhpxtItem(controller, device, link, topology, reportLines)});
            else if (hasInterfaces)
                record.ioItems.push_back(JhpxtItem(controller, device, link, topology, reportLines));
        }
        records.push_back(record);
    }
    return true;
}

void CBasMkxJhpxtCmd::Execute()
{
    int nInfoScale = 1;
    std::vector<CDevice> controllers;
    double dHeight = 0.0;
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    if (!CBasDeviceUtil::GetDrawingControllers(nInfoScale, model, controllers, dHeight))
        return;
    std::vector<std::wstring> reportLines;
    if (!CTopologyMapUtil::CreateTopology()) {
        reportLines.push_back(L"创建拓扑关系失败, 不能获取输出控制器和终端设备之间的线缆长度");
        CErrorDescUtil::SaveAndOpenReport(reportLines, L"计算广播连接线缆长度.txt");
        return;
    }
    CTopologyMap& topology = CTopologyMap::GetInstance();
    RouteHops(controllers, model, topology);
    std::vector<CBasJhpxtController> records;
    std::wstring message;
    if (!BuildControllers(controllers, model, topology, records, reportLines, message)) {
        cad::MessageBox::show(message);
        return;
    }
    if (!reportLines.empty())
        CErrorDescUtil::SaveAndOpenReport(reportLines, L"计算连接线缆长度.txt");
    CLayerUtil::CreateIfNotExist(CBasJhpxtDrawing::kLayer, 7, cad::workingDatabase());
    cad::Point3d ptOrigin;
    if (!CCommonUtil::GetPoint(L"\n指定系统图的插入点:", ptOrigin))
        return;
    CDatabasePen pen;
    CBasJhpxtDrawing(pen, dHeight, nInfoScale, CBasDeviceUtil::GetCommModuleName()).DrawAll(records, ptOrigin);
    pen.Post();
}
