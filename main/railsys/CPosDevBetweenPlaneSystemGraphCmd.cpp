/*
 * Lets the user pick one entity and lists its counterparts in a dialog that can locate them.
 * Execute chooses the direction by the class of the entity: a drawn object leads to the plan
 * devices recorded on it, and a plan entity leads to the drawn objects that record its device. The
 * entity stays open until the chosen listing has finished.
 */
#include "main/railsys/CPosDevBetweenPlaneSystemGraphCmd.h"

#include "main/railsys/CPosDevRows.h"
#include "main/sysdwg/CCabinetDeviceChoice.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CSelectRdDeviceEntItemDlg.h"
#include "appcommon/RunCommand.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CResultLocateUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <optional>

namespace {

// The prompt in Execute accepts four classes and this test takes three of them, so whatever it
// rejects is an OstrelDeviceCollection. ListDrawnObjects relies on that for its cast.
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
    // The scope is opened before either dialog, so that their resources come from this module.
    cad::ResourceScope resources(cad::thisModuleResources());
    if (!pHolder->isKindOf(OstrelRDDevice::desc()))
        return CCabinetDeviceChoice::Ask(devices);
    CSelectRdDeviceEntItemDlg picker;
    picker.SetDevices(devices);
    if (picker.doModal() != cad::Dialog::kOk)
        return std::nullopt;
    // The picker's index is used directly on devices, so the list must stay in the order given to
    // SetDevices.
    return devices[static_cast<size_t>(picker.GetSelectedIndex())];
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
    // Closed after both branches, since each reads the entity while it is open.
    pEnt->close();
}

void CPosDevBetweenPlaneSystemGraphCmd::ListPlanDevices(const cad::Entity* pEnt)
{
    std::vector<CDeviceIdentity> identities;
    // A failed read and an empty list are treated alike: there is nothing to locate.
    if (!CSystemDrawingUtil::GetSourceIdentityXData(pEnt, identities) || identities.empty()) {
        CRefusalUtil::Print(L"\n所选图块未记录平面图设备实体标识, 无法定位.",
                            L"no plan device was located: the block picked records none");
        return;
    }
    CResultLocateUtil::ShowResultLocateDlg({L"平面设备标识串", L"设备名称", L"设备编号"},
                                           CPosDevRows::GetPlanDeviceRows(identities));
}

void CPosDevBetweenPlaneSystemGraphCmd::ListDrawnObjects(const cad::Entity* pEnt)
{
    // An empty choice means the user cancelled, so the command ends without a message.
    const std::optional<CDevice> device = ChoosePlanDevice(static_cast<const OstrelDeviceCollection*>(pEnt));
    if (!device)
        return;
    // The search runs in the database that holds the picked entity.
    const std::vector<ResultRow> rows = CPosDevRows::GetDrawnObjectRows(device->identity, pEnt->database());
    if (rows.empty())
        cad::printToCommandLine(L"\n未找到对应的系统图对象.");
    else
        CResultLocateUtil::ShowResultLocateDlg({L"系统图对象句柄"}, rows);
}

void RunPosDevBetweenPlaneSystemGraph() { RunCommand<CPosDevBetweenPlaneSystemGraphCmd>(); }
