#include "plan/device/CabinetDeviceEditors.h"

#include "plan/device/CAppendDeviceToRdDeviceEntCmd.h"
#include "plan/device/CEditRoomDeviceDlg.h"
#include "plan/device/CSelectJiGuiDeviceDlg.h"

namespace {

bool MountPickedDevice(cad::Dialog& parent, std::vector<CDevice>& devices)
{
    CSelectJiGuiDeviceDlg picker(&parent);
    CDevice device;
    // Only a device the library still holds is mounted; an empty record
    // would count as a device in every list of the cabinet.
    if (picker.doModal() != cad::Dialog::kOk || !picker.GetSelectedDevice(device))
        return false;
    device.identity.SetRoomDeviceSequence(CAppendDeviceToRdDeviceEntCmd::GetNextSequence(devices));
    devices.push_back(device);
    return true;
}

bool EditDeviceNumber(cad::Dialog& parent, CDevice& device)
{
    CEditRoomDeviceDlg editor(&parent);
    editor.SetNumberText(device.GetNumber());
    if (editor.doModal() != cad::Dialog::kOk)
        return false;
    editor.GetNumberText(device.number.prefix);
    device.number.SetCustom();
    return true;
}

} // namespace

CEditRdJiGuiDeviceDlg::DeviceEditors CabinetDeviceEditors() { return {MountPickedDevice, EditDeviceNumber}; }
