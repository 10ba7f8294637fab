#pragma once

// Decoding of device-independent bitmaps (a 40-byte information header, a
// colour table, the pixel rows), as block preview icons hold them; not
// exported.

#include "host/base/TypedValue.h"
#include "host/graphics/Bitmap.h"

namespace block_support {

// Uncompressed bitmaps of 1, 4, 8, 24 and 32 bits per pixel, rows bottom-up
// (or top-down for a negative height). The colour table has as many entries
// as the header says it uses, or 2^bits when it says 0. Empty for anything
// else, and for bytes that end before the rows do: nothing past the bytes
// given is read.
cad::Bitmap DecodeDeviceIndependentBitmap(const cad::ByteArray& bytes);

} // namespace block_support
