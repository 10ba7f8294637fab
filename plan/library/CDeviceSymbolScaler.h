#pragma once

// Rescales the symbol file of a library device about its base point, in
// place: by a factor, or so that the larger side of its model space
// becomes 1. Nothing else changes: neither the project database nor
// symbols already placed in drawings.
class CDeviceSymbolScaler {
public:
    enum Mode { byFactor = 0, toUnitSize = 1 };

    // False, the file untouched, when the device has no symbol file, it
    // cannot be read or saved, or (to unit size) its extents have neither
    // width nor height.
    static bool Rescale(int deviceId, Mode mode, double dScale);
};
