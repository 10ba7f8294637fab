#pragma once

#include "host/database/entities/DxfField.h"
#include "host/geometry/Tol.h"

namespace cad {

// An angle kept in radians and filed in degrees through kDegreesPerRadian
// (one product or quotient), as dimensions and hatches file their angles;
// DxfField's degrees convert through 180 and π in two steps, which rounds
// differently. A group the file leaves out keeps the angle as it was; the
// writer sees the field const.
template <class Real> struct DxfDegreesField {
    int code;
    Real& radians;
    DxfWrite write = DxfWrite::always;
};

template <class Real> DxfDegreesField<Real> dxfDegrees(int code, Real& radians, DxfWrite write = DxfWrite::always)
{
    return {code, radians, write};
}

} // namespace cad
