#pragma once

#include "host/CadApi.h"

#include <cstdint>

namespace cad {

// The message loop that code of the system runs while it waits, so that
// the application stays responsive: for the span of real time (until more
// than the milliseconds have passed), the timers of dialogs and controls
// move on with the time that passes and fire when due. No script or typed
// line is taken.
CAD_API void pumpMessagesFor(std::uint32_t milliseconds);

} // namespace cad
