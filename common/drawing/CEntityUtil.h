#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {
class Entity;
}

// Operations on single drawing entities. Operations taking an id open the
// entity themselves and close it before they return.
class VRELCOMMONLIB_API CEntityUtil {
public:
    CEntityUtil() = default;
    virtual ~CEntityUtil();

    // The hexadecimal text of the object's handle, as the host writes it.
    static std::wstring GetHandleString(cad::ObjectId id);
    // Sets the colour index (sub-entities included); nothing happens when
    // the entity cannot be opened for write.
    static void SetColor(cad::ObjectId id, int nColorIndex);
    // The middle of the entity's geometric extents; the origin for no entity.
    static cad::Point3d GetCenterPoint(const cad::Entity* pEnt);
};
