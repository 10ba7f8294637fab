#pragma once

#include "host/CadApi.h"

#include <functional>

namespace cad {

// Work a window leaves for when the user interface is idle again, such as a
// modeless dialog that deletes itself once it has closed: deleting it
// inside its own handler would pull it from under the driver still
// delivering the action. The editor runs it before it reads the next input;
// the message pump runs it too.
CAD_API void postUiWork(std::function<void()> work);
// Runs the posted work in posting order, including what it posts itself;
// the number of pieces run.
CAD_API int runPendingUiWork();

} // namespace cad
