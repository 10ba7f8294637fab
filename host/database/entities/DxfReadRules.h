#pragma once

namespace cad {

// A read rule of drawing-file fields (DxfField::onRead) for sizes and
// factors that must be positive: any other value leaves the field as it was.
inline bool readPositive(double& value) { return value > 0.0; }

} // namespace cad
