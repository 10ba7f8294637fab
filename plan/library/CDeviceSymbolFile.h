#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {
class Database;
}

// The symbol of a front-end library device: entities picked in the current
// drawing, written with their base point as the drawing
// Block/Device/<DeviceID>.dwg below the application folder, every entity
// on the layer of the device's category.
class CDeviceSymbolFile {
public:
    CDeviceSymbolFile() = default;
    virtual ~CDeviceSymbolFile();

    static std::wstring PathOf(int deviceId);
    // Saves a prepared symbol drawing as the device's symbol file (AC1015,
    // no backup copy), making the folder when missing; false, with the
    // host's reason on the command line, when it cannot be saved.
    static bool Save(cad::Database& symbol, int deviceId);

    // Asks for the entities and the base point, which must lie within their
    // extents grown by 0.1 (asked again otherwise; Enter takes the middle).
    // False, with nothing kept, when the selection is empty or the input is
    // cancelled; the world system is required.
    bool Pick();
    // Writes the picked entities as the device's symbol file; false, with
    // the host's reason on the command line, when it cannot be written.
    bool Write(int deviceId, int catalogId) const;

private:
    cad::ObjectIdArray m_ids;
    cad::Point3d m_base;
};
