#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// The dialog font's fixed metrics (GetTextExtent with the control's font):
// 6 pixels a Latin character, 12 a wide one; the widest line counts.
class CAD_API DialogFont {
public:
    static int textWidth(const std::wstring& text);
};

} // namespace cad
