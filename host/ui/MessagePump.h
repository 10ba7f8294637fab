#pragma once

#include "host/CadApi.h"

namespace cad {

// Keeps the user interface going while the system waits on the main thread
// (blinking entities): the time passes in real time and on the dialogs'
// timer clock, so timers due meanwhile fire, and work posted for an idle
// interface (postUiWork) runs; no script line is read. Returns the number
// of timer firings.
CAD_API int pumpMessages(int milliseconds);

} // namespace cad
