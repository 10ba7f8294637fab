/*
 * Keeps the row's defaulted constructor and virtual destructor out of line.
 */
#include "main/fasbas/CFasWiringDevice.h"

CFasWiringDevice::CFasWiringDevice() = default;

CFasWiringDevice::~CFasWiringDevice() = default;
