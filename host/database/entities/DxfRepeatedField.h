#pragma once

#include "host/database/entities/DxfField.h"

namespace cad {

// A group that comes once for every value of a list (a spline's knots, a
// hatch's seed points) in an entity's list of drawing-file fields: the writer
// files every value in turn, unless write is never; the reader appends each
// group of the code to the list.
template <class List> struct DxfRepeatedField {
    int code;
    List& values;
    DxfWrite write = DxfWrite::always;
};

template <class List> DxfRepeatedField<List> dxfRepeated(int code, List& values, DxfWrite write = DxfWrite::always)
{
    return {code, values, write};
}

} // namespace cad
