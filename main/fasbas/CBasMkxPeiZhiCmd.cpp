/*
 * Lets the user choose the modules of one picked controller and stores the choice on the entity.
 * The interfaces its links need are computed from the station model and shown in the dialog beside
 * the stored configuration and the module types on offer. The entity is opened at the pick and
 * stays open until the choice is written, and nothing is written unless the dialog ends with OK.
 */
#include "main/fasbas/CBasMkxPeiZhiCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/fasbas/CMkxPeiZhiDlg.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CMkxConfigUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/platform/Format.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>
#include <memory>

namespace {

// The picked controller stays open for write until the command ends, on
// every way out.
struct PeiZhiEntityCloser {
    // Closes instead of deleting, because the entity belongs to the drawing and the pointer merely
    // borrows it.
    void operator()(cad::Entity* pEnt) const { pEnt->close(); }
};

} // namespace

CBasMkxPeiZhiCmd::CBasMkxPeiZhiCmd() = default;

CBasMkxPeiZhiCmd::~CBasMkxPeiZhiCmd() = default;

void CBasMkxPeiZhiCmd::GetOfferedModuleTypes(std::map<std::wstring, int>& channels, std::vector<std::wstring>& names)
{
    names.clear();
    CMkxConfigUtil::GetModuleTypes(channels, names);
    // The table's first type is the communication module under its built-in
    // name: offer it under the name the project gives it.
    const std::wstring commName = CBasDeviceUtil::GetCommModuleName();
    const int commChannels = channels[names.front()];
    // Erased before the new entry is added: if the project's name equals the built-in one, the
    // reverse order would delete the entry just made. The channel count is read above for the same
    // reason, while the old key still exists.
    channels.erase(names.front());
    channels[commName] = commChannels;
    names.front() = commName;
}

void CBasMkxPeiZhiCmd::Execute()
{
    cad::Entity* pPicked = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n请选择模块箱/PLC实体", pPicked, OstrelRDDevice::desc(), true))
        return;
    // Takes over the entity right after the pick, so each return below closes it.
    const std::unique_ptr<cad::Entity, PeiZhiEntityCloser> entity(pPicked);
    std::vector<CDevice> held;
    // The cast relies on the prompt above, which is given the OstrelRDDevice class to select by.
    static_cast<const OstrelRDDevice*>(pPicked)->GetDevices(held);
    // An entity can hold several devices; the first controller among them is taken. The iterator
    // points into held, so held must not change while it is in use.
    const auto controller = std::find_if(held.begin(), held.end(), CBasDeviceUtil::IsController);
    if (controller == held.end()) {
        CRefusalUtil::ShowBox(L"\n所选实体既不是模块箱也不是PLC!",
                              L"no module was configured: the entity picked is no module box or PLC");
        return;
    }
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    // Loops and direct links are separate: a controller with either one passes, and a loop counts
    // even before it has devices.
    if (controller->subDevices.empty() && model.GetHeldLinks().ChildLinks(controller->identity, L"").empty()) {
        CRefusalUtil::ShowBox(cad::format(L"设备%s(%s)下没有任何连接,请先完成其连接!", controller->Name.c_str(),
                                          controller->GetNumber().c_str()),
                              L"no module was configured: nothing is linked to " + controller->GetNumber());
        return;
    }
    CBasDeviceUtil::InterfaceCounts required{};
    CDevice badDevice;
    if (!CBasDeviceUtil::GetRequiredInterfaces(*controller, model, required, badDevice)) {
        CBasDeviceUtil::RefuseInterfaceError(badDevice);
        return;
    }
    std::map<std::wstring, int> config;
    CMkxConfigUtil::GetModuleConfig(pPicked, config);
    std::map<std::wstring, int> channels;
    std::vector<std::wstring> names;
    GetOfferedModuleTypes(channels, names);

    // Set before the dialog is constructed, so that its template is looked up in this module's
    // resources.
    const cad::ResourceScope resources(cad::thisModuleResources());
    CMkxPeiZhiDlg dlg;
    dlg.SetData(required, config, channels, names);
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    CMkxConfigUtil::SetModuleConfig(pPicked, dlg.GetConfig());
}
