#pragma once

#include "host/CadApi.h"

#include <optional>

namespace cad {

// The host's colour dialog: a colour index 1..255, or with allowByLayer
// also 0 (by block) and 256 (by layer); empty when cancelled.
class CAD_API ColorDialog {
public:
    static std::optional<int> choose(int current, bool allowByLayer);
};

} // namespace cad
