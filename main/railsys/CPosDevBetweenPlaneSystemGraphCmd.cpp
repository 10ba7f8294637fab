#include "main/railsys/CPosDevBetweenPlaneSystemGraphCmd.h"

#include "appcommon/CEditRdJiGuiDeviceDlg.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CSelectRdDeviceEntItemDlg.h"
#include "appcommon/RunCommand.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CResultLocateUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

bool IsSystemDrawingObject(const cad::Entity* pEnt)
{
    return pEnt->isKindOf(cad::BlockReference::desc()) || pEnt->isKindOf(cad::Polyline::desc()) ||
           pEnt->isKindOf(OstrelDeviceRect::desc());
}

// The device of the entity the user means: the only one, else the one
// chosen in the entry picker (device entities) or the cabinet device
// dialog (rooms, cabinets and the other holders); none after Cancel.
std::optional<CDevice> ChoosePlanDevice(const OstrelDeviceCollection* pHolder)
{
    std::vector<CDevice> devices;
    pHolder->GetDevices(devices);
    if (devices.size() == 1)
        return devices.front();
    cad::ResourceScope resources(cad::thisModuleResources());
    if (pHolder->isKindOf(OstrelRDDevice::desc())) {
        CSelectRdDeviceEntItemDlg picker;
        picker.SetDevices(devices);
        if (picker.doModal() != cad::Dialog::kOk)
            return std::nullopt;
        return devices[static_cast<size_t>(picker.GetSelectedIndex())];
    }
    CEditRdJiGuiDeviceDlg dialog;
    dialog.SetItems({}, devices, CEditRdJiGuiDeviceDlg::kModeChoose, true);
    if (dialog.doModal() != cad::Dialog::kOk)
        return std::nullopt;
    const int sequence = dialog.GetSelectedSequence();
    const auto chosen = std::find_if(devices.begin(), devices.end(), [sequence](const CDevice& device) {
        return device.identity.GetRoomDeviceSequence() == sequence;
    });
    if (chosen == devices.end())
        return std::nullopt;
    return *chosen;
}

} // namespace

CPosDevBetweenPlaneSystemGraphCmd::CPosDevBetweenPlaneSystemGraphCmd() = default;

CPosDevBetweenPlaneSystemGraphCmd::~CPosDevBetweenPlaneSystemGraphCmd() = default;

void CPosDevBetweenPlaneSystemGraphCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n请选择系统图设备图块或平面图设备实体", pEnt,
                                         {cad::BlockReference::desc(), cad::Polyline::desc(),
                                          OstrelDeviceRect::desc(), OstrelDeviceCollection::desc()},
                                         false))
        return;
    if (IsSystemDrawingObject(pEnt))
        ListPlanDevices(pEnt);
    else
        ListDrawnObjects(pEnt);
    pEnt->close();
}

void CPosDevBetweenPlaneSystemGraphCmd::ListPlanDevices(const cad::Entity* pEnt)
{
    std::vector<CDeviceIdentity> identities;
    if (!CSystemDrawingUtil::GetSourceIdentityXData(pEnt, identities) || identities.empty()) {
        cad::printToCommandLine(L"\n所选图块未记录平面图设备实体标识, 无法定位.");
        return;
    }
    CResultLocateUtil::ShowResultLocateDlg({L"平面设备标识串", L"设备名称", L"设备编号"},
                                           GetPlanDeviceRows(identities));
}

void CPosDevBetweenPlaneSystemGraphCmd::ListDrawnObjects(const cad::Entity* pEnt)
{
    const std::optional<CDevice> device = ChoosePlanDevice(static_cast<const OstrelDeviceCollection*>(pEnt));
    if (!device)
        return;
    const std::vector<ResultRow> rows = GetDrawnObjectRows(device->identity, pEnt->database());
    if (rows.empty())
        cad::printToCommandLine(L"\n未找到对应的系统图对象.");
    else
        CResultLocateUtil::ShowResultLocateDlg({L"系统图对象句柄"}, rows);
}

std::vector<ResultRow> CPosDevBetweenPlaneSystemGraphCmd::GetPlanDeviceRows(
    const std::vector<CDeviceIdentity>& identities)
{
    std::vector<ResultRow> rows;
    for (const CDeviceIdentity& identity : identities) {
        const CDevice device = identity.GetDevice();
        ResultRow row;
        row.m_cellTexts = {identity.ToString(), device.Name, device.GetNumber()};
        const cad::ObjectId id = identity.GetObjectId();
        // An identity whose plan entity is gone keeps its row, with no place to go.
        if (!id.isNull()) {
            row.m_ids.push_back(id);
            row.m_ptLocation = OstrelRDDevice::GetPosition(id);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ResultRow> CPosDevBetweenPlaneSystemGraphCmd::GetDrawnObjectRows(const CDeviceIdentity& identity,
                                                                             cad::Database* pDb)
{
    // One pass over model space, each entity opened once; the rows of block
    // references, device rectangles and polylines are kept apart and joined
    // in that order.
    const cad::RxClass* const kinds[] = {cad::BlockReference::desc(), OstrelDeviceRect::desc(),
                                         cad::Polyline::desc()};
    std::vector<ResultRow> rowsOfKind[std::size(kinds)];
    std::vector<CDeviceIdentity> recorded;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        cad::ObjectGuard<cad::Entity> candidate(id, cad::OpenMode::forRead);
        if (!candidate)
            continue;
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [&](const cad::RxClass* pClass) { return candidate->isKindOf(pClass); });
        if (kind == std::end(kinds) || !CSystemDrawingUtil::GetSourceIdentityXData(candidate.object(), recorded))
            continue;
        const auto count = std::count(recorded.begin(), recorded.end(), identity);
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            ResultRow row;
            row.m_cellTexts = {CEntityUtil::GetHandleString(id)};
            row.m_ids.push_back(id);
            row.m_ptLocation = CEntityUtil::GetCenterPoint(candidate.object());
            rowsOfKind[kind - std::begin(kinds)].push_back(std::move(row));
        }
    }
    std::vector<ResultRow> rows;
    for (std::vector<ResultRow>& ofKind : rowsOfKind)
        rows.insert(rows.end(), std::make_move_iterator(ofKind.begin()), std::make_move_iterator(ofKind.end()));
    return rows;
}

void RunPosDevBetweenPlaneSystemGraph() { RunCommand<CPosDevBetweenPlaneSystemGraphCmd>(); }
