#pragma once

#include "host/base/TypedValue.h"

namespace cad {

class BlockTableRecord;

// The preview icon of a block definition as a device-independent bitmap
// (what BlockTableRecord::setPreviewIcon keeps and drawing files carry):
// a 40-byte header (width and height = size, 1 plane, 8 bits per pixel, no
// compression, 256 colours used), a colour table of 256 entries (blue,
// green, red, 0) holding black for index 0 and the colour-index colours for
// 1 to 255, then the pixel rows bottom-up, each a colour index, padded to
// 4 bytes. The block's entities are drawn fitted on black, colour 7 white.
// Empty for a null block or a size below 1.
CAD_API ByteArray makePreviewIcon(const BlockTableRecord* block, int size = 64);

} // namespace cad
