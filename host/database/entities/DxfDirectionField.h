#pragma once

#include "host/database/entities/DxfField.h"
#include "host/geometry/Tol.h"
#include "host/geometry/Vector3d.h"

namespace cad {

// A direction (the normal of a hatch or a region) read as its unit vector; a
// value that is no direction leaves the field as it was.
inline bool readDirection(Vector3d& direction)
{
    if (direction.length() <= kNoDirection)
        return false;
    direction = direction.normal();
    return true;
}

template <class T> DxfField<T> dxfDirection(int code, T& direction) { return dxfField(code, direction, &readDirection); }

} // namespace cad
