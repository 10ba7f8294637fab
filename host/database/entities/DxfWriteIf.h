#pragma once

#include "host/database/entities/DxfField.h"

namespace cad {

// A group the entity's state decides on (a spline's fit tolerance only with
// fit data, a dimension's text only when there is one): written always or
// never, whatever the filer asks for default values.
constexpr DxfWrite dxfWriteIf(bool condition) { return condition ? DxfWrite::always : DxfWrite::never; }

} // namespace cad
