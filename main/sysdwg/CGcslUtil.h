#pragma once

#include "host/base/ObjectId.h"

#include <string>

class CDevice;
class CDrawingPen;
class CGcslCatalogRun;
class CGcslItem;

namespace cad {
class Entity;
}

// The engineering quantity of a device drawn in a system drawing, taken from
// the catalogue so that the quantity tables count the catalogue's material,
// with the plan device it stands for and a red marker circle.
class CGcslUtil {
public:
    CGcslUtil() = default;
    virtual ~CGcslUtil();

    // The catalogue device of that name (the first row) as one "设备";
    // false when the catalogue has none.
    static bool GetCatalogGcslItem(const std::wstring& strDeviceName, CGcslItem& item);
    // The quantity (or a notice when the catalogue lacks the device), the
    // source identity and, when that could be written, a red circle of
    // radius 200 on the current layer around the entity's centre.
    static void AddDeviceGcsl(const CDevice& device, const cad::ObjectId& entityId);
    // The same for an entity of a layout not yet posted (or none), the item
    // taken from the command's run: the circle goes into the pen.
    static void AddDeviceGcsl(const CDevice& device, cad::Entity* pEntity, CDrawingPen& pen,
                              CGcslCatalogRun& catalog);
};
