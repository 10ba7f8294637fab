#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

class CDevice;

// A block definition of the working drawing stored as a library device: its
// row of table Device and its symbol file, which the device-placing
// commands read.
class CLibraryBlockDevice {
public:
    enum class BlockFile { written, writeOutFailed, saveFailed };

    CLibraryBlockDevice() = default;
    virtual ~CLibraryBlockDevice();

    // The row with empty cable, pricing-norm and material relations; the
    // new DeviceID, 0 when the database refused it.
    static int Insert(CDevice& device);
    // Copies the block into a drawing of its own and cleans it (references
    // exploded, everything on the category's layer when the category
    // exists); with normalize its larger side is scaled to 1 about the
    // scaling point, with recentre its base point moves to the middle of its
    // extents; then it is saved as the device's symbol file. A failed save
    // is reported on the command line with the host's reason.
    static BlockFile WriteSymbolFile(cad::ObjectId blockId, int deviceId, int catalogId,
                                     const cad::Point3d& scalingPoint, bool normalize, bool recentre);
};
