/*
 * Lets the user choose one device in a modal dialog and hands back a copy of it. The device list
 * comes from the caller, or from a cabinet picked in the drawing, whose devices are read first and
 * then go through the same dialog.
 */
#include "main/sysdwg/CCabinetDeviceChoice.h"

#include "appcommon/CEditRdJiGuiDeviceDlg.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>

std::optional<CDevice> CCabinetDeviceChoice::Ask(const std::vector<CDevice>& devices)
{
    CEditRdJiGuiDeviceDlg dialog;
    dialog.SetData({}, devices, CEditRdJiGuiDeviceDlg::kModeChoose, true);
    if (dialog.doModal() != cad::Dialog::kOk)
        return std::nullopt;
    // The dialog reports only a sequence number, so the device is looked up by it; with duplicate
    // sequences the first in the list wins.
    const int sequence = dialog.GetSelectedSequence();
    const auto chosen = std::find_if(devices.begin(), devices.end(), [sequence](const CDevice& device) {
        return device.identity.GetRoomDeviceSequence() == sequence;
    });
    if (chosen == devices.end())
        return std::nullopt;
    return *chosen;
}

std::optional<CDevice> CCabinetDeviceChoice::AskInPickedCabinet(const wchar_t* szPrompt,
                                                                std::vector<CDevice>& cabinetDevices)
{
    cad::ResourceScope resources(cad::thisModuleResources());
    cad::Entity* pEntity = nullptr;
    cad::Point3d ptPick;
    if (!CSelectUtil::PromptSelectEntity(szPrompt, pEntity, OstrelRdJiGui::desc(), ptPick, false))
        return std::nullopt;
    static_cast<OstrelRdJiGui*>(pEntity)->GetDevices(cabinetDevices);
    // The cabinet is closed before the dialog opens, as its devices are already read out.
    pEntity->close();
    return Ask(cabinetDevices);
}
