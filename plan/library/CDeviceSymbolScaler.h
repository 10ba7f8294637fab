#pragma once

// Rescales the symbol file of a library device about its base point, in
// place: by a factor, or so that the larger side of its model space
// becomes 1. Nothing else changes: neither the project database nor
// symbols already placed in drawings.
class CDeviceSymbolScaler {
public:
    enum Mode { byFactor = 0, toUnitSize = 1 };
    // passedOver: nothing to scale, the device has no symbol file (a
    // cabinet device) or (to unit size) its symbol's extents have neither
    // width nor height; notRescaled: the file cannot be read or saved.
    enum class Outcome { rescaled, passedOver, notRescaled };

    // The file untouched unless rescaled.
    static Outcome Rescale(int deviceId, Mode mode, double dScale);
};
