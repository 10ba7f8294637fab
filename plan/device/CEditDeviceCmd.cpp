/*
 * Changes one device record inside a picked device entity. Execute copies the entity's device
 * list, lets ChooseDeviceIndex settle which entry is meant, edits that entry in a dialog and
 * writes the whole list back.
 */
#include "plan/device/CEditDeviceCmd.h"

#include "appcommon/CSelectRdDeviceEntItemDlg.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CDeviceDlg.h"

#include <memory>

namespace {

// Gives unique_ptr a deleter that closes the entity instead of deleting it, as the database owns
// it.
struct EntityCloser {
    void operator()(cad::Entity* pEnt) const { pEnt->close(); }
};

// The device of the list to edit: the only one, or the one the entry
// picker chose; -1 when there is none or the picker was not confirmed.
int ChooseDeviceIndex(const std::vector<CDevice>& devices)
{
    if (devices.size() == 1)
        return 0;
    if (devices.empty()) {
        CRefusalUtil::Print(L"\n该设备实体中没有设备信息.", L"no device was edited: the entity holds no device");
        return -1;
    }
    CSelectRdDeviceEntItemDlg dlg;
    dlg.SetDevices(devices);
    return dlg.doModal() == cad::Dialog::kOk ? dlg.GetSelectedIndex() : -1;
}

} // namespace

CEditDeviceCmd::CEditDeviceCmd() = default;

CEditDeviceCmd::~CEditDeviceCmd() = default;

void CEditDeviceCmd::Execute()
{
    cad::Entity* pPicked = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择前端设备:", pPicked, OstrelRDDevice::desc(), true))
        return;
    // From here each return closes the picked entity, including the cancelled dialogs.
    const std::unique_ptr<cad::Entity, EntityCloser> closer(pPicked);
    auto* pDevice = OstrelRDDevice::cast(pPicked);
    std::vector<CDevice> devices;
    pDevice->GetDevices(devices);
    // Must precede ChooseDeviceIndex and CDeviceDlg, since both may load dialogs from this
    // module's resources.
    const cad::ResourceScope resources(cad::thisModuleResources());
    const int index = ChooseDeviceIndex(devices);
    // Covers the -1 of an empty list or a cancelled picker, and an index past the end.
    if (index < 0 || index >= static_cast<int>(devices.size()))
        return;
    CDeviceDlg dlg;
    dlg.SetDevice(devices[index]);
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    // Only the chosen element is replaced; its neighbours go back unchanged and in the same order.
    dlg.GetDevice(devices[index]);
    pDevice->SetDevices(devices);
    cad::printToCommandLine(L"\n设备信息已更新");
}
