#include "main/sysdwg/CCabinetDeviceChoice.h"

#include "appcommon/CEditRdJiGuiDeviceDlg.h"

#include <algorithm>

std::optional<CDevice> CCabinetDeviceChoice::Ask(const std::vector<CDevice>& devices)
{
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
