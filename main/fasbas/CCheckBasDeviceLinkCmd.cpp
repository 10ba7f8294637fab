/*
 * Counts the links from BAS controllers to each monitored device and lists the devices whose count
 * is not one. CheckLinks first collects the monitored identities, then counts over the direct
 * links and loops of every controller, and finally builds the rows in two passes, several links
 * before none. Execute runs this on a model read afresh from the working drawing and shows either
 * a message or the result list.
 */
#include "main/fasbas/CCheckBasDeviceLinkCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CHeldDeviceLinks.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CResultLocateUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"

#include <map>
#include <set>
#include <string>

namespace {

std::wstring BasRoleText(int deviceType)
{
    switch (deviceType) {
    case CBasDeviceUtil::kPlcType:
        return L"PLC";
    case CBasDeviceUtil::kRemoteBoxType:
        return L"模块箱";
    case CBasDeviceUtil::kMonitoredType:
        return L"监控设备";
    // Any other device type leaves the role cell empty.
    default:
        return L"";
    }
}

// A row locating the device's entity; an entity that is no device block
// keeps an empty block name and the origin.
ResultRow BasLinkCheckRow(const CDeviceIdentity& identity, const CDevice& device, int linkCount)
{
    ResultRow row;
    const cad::ObjectId id = identity.GetObjectId();
    std::wstring blockName;
    cad::ObjectGuard<OstrelRDDevice> entity(id, cad::OpenMode::forRead);
    if (entity) {
        blockName = CBlockUtil::GetBlkDefName(entity->GetBlkDefId());
        row.m_ptLocation = entity->GetPosition();
    }
    // The three cells must stay in the order of the column titles that Execute passes to the
    // result list.
    row.m_cellTexts = {blockName, BasRoleText(device.DeviceTypeID), std::to_wstring(linkCount)};
    row.m_ids.push_back(id);
    return row;
}

} // namespace

CCheckBasDeviceLinkCmd::CCheckBasDeviceLinkCmd() = default;

CCheckBasDeviceLinkCmd::~CCheckBasDeviceLinkCmd() = default;

std::vector<ResultRow> CCheckBasDeviceLinkCmd::CheckLinks(const CStationModel& model)
{
    const std::vector<CDevice>& devices = model.GetDevices();
    // The set lets the counting skip children of other types, which may hang below the same
    // controllers.
    std::set<CDeviceIdentity> monitored;
    for (const CDevice& device : devices)
        if (device.DeviceTypeID == CBasDeviceUtil::kMonitoredType)
            monitored.insert(device.identity);
    const CHeldDeviceLinks& held = model.GetHeldLinks();
    // The key is the identity's text, which sorts the first group of rows and is turned back into
    // an identity below.
    std::map<std::wstring, int> linkCounts;
    const auto countLinks = [&](const std::vector<CDeviceLink>& links) {
        for (const CDeviceLink& link : links)
            if (monitored.count(link.childDeviceIdentity))
                ++linkCounts[link.childDeviceIdentity.ToString()];
    };
    for (const CDevice& controller : CBasDeviceUtil::GetControllers(devices)) {
        // An empty loop name asks for the links made directly to the controller; the loops follow
        // by name.
        countLinks(held.ChildLinks(controller.identity, L""));
        for (const CDeviceLoop& loop : controller.subDevices)
            countLinks(held.ChildLinks(controller.identity, loop.name));
    }

    std::vector<ResultRow> rows;
    std::set<CDeviceIdentity> linked;
    for (const auto& [key, count] : linkCounts) {
        const CDeviceIdentity identity(key);
        if (count > 1)
            rows.push_back(BasLinkCheckRow(identity, model.GetDevice(identity), count));
        // A device with exactly one link gets no row but is still marked as linked, or the next
        // pass would list it with 0. With counts of 2, 1 and none for three devices, the first and
        // third are listed.
        linked.insert(identity);
    }
    for (const CDevice& device : devices)
        if (device.DeviceTypeID == CBasDeviceUtil::kMonitoredType && !linked.count(device.identity))
            rows.push_back(BasLinkCheckRow(device.identity, device, 0));
    return rows;
}

void CCheckBasDeviceLinkCmd::Execute()
{
    // The model is a temporary that is gone after this statement, so the rows must not refer back
    // into it.
    const std::vector<ResultRow> rows = CheckLinks(CStationModel::ReadWorkingDrawing());
    if (rows.empty())
        cad::printToCommandLine(L"\n所有受控设备均合理连接.");
    else
        CResultLocateUtil::ShowResultLocateDlg({L"图块名", L"设备类型", L"连接的模块箱/PLC数量"}, rows);
}
