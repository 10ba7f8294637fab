#pragma once

#include "appcommon/CEditRdJiGuiDeviceDlg.h"

// The floor-plan module's way to fill a cabinet in the cabinet device
// editor: a device is taken from the library's picker (329) and mounted
// with the next sequence, and a number is edited as a custom text (308).
CEditRdJiGuiDeviceDlg::DeviceEditors CabinetDeviceEditors();
