#pragma once

#include "host/CadApi.h"
#include "host/ui/ColorRef.h"

namespace cad {

// The colour-index palette (cad::Color's) as the dialog model's RGB values.
// Index 0 (by block) and 256 (by layer) are not colours of their own and
// give white.
class CAD_API ColorPalette {
public:
    static constexpr int kByBlock = 0;
    static constexpr int kByLayer = 256;

    // RGB of an index; by block, by layer and indexes out of range give white.
    static ColorRef colorOf(int index);
    // The index 1..255 whose colour is nearest to the given one (exact
    // matches win; ties go to the lowest index).
    static int indexOf(ColorRef color);
};

} // namespace cad
