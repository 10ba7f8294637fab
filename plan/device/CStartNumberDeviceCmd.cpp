/*
 * Starts device numbering by passing true to CNumberDeviceCmd.
 */
#include "plan/device/CStartNumberDeviceCmd.h"

CStartNumberDeviceCmd::CStartNumberDeviceCmd() : CNumberDeviceCmd(true) {}

CStartNumberDeviceCmd::~CStartNumberDeviceCmd() = default;
