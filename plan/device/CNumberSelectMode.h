#pragma once

// Which devices a numbering run keeps (the numbers the settings file
// stores as selectDeviceMode): every device, those of the sample's
// sub-system, or those of the sample's device type.
enum class CNumberSelectMode : int { allDevices = 0, sameSubSystem = 1, sameDeviceType = 2 };
