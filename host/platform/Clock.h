#pragma once

#include "host/CadApi.h"

#include <cstdint>

namespace cad {

// Milliseconds since the system started, wrapping at 2^32 like the
// original's tick count.
CAD_API uint32_t tickCount();
CAD_API void sleepMilliseconds(uint32_t milliseconds);

} // namespace cad
