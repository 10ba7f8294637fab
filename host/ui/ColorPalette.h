#pragma once

#include "host/CadApi.h"
#include "host/ui/ColorRef.h"

namespace cad {

// The 256-entry colour-index palette shared by colour controls, previews
// and renderers. Index 0 (by block) and 256 (by layer) are not colours of
// their own; colorOf answers the entries of the table for 0..255.
class CAD_API ColorPalette {
public:
    static constexpr int kByBlock = 0;
    static constexpr int kByLayer = 256;

    // RGB of an index 0..255; other indexes give white.
    static ColorRef colorOf(int index);
    // The index 1..255 whose colour is nearest to the given one (exact
    // matches win; ties go to the lowest index).
    static int indexOf(ColorRef color);
};

} // namespace cad
