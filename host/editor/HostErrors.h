#pragma once

#include "host/CadApi.h"

#include <functional>

namespace cad {

// Runs code of the system (a command, reactor, jig, message filter or
// handler). An exception that leaves it is printed on the command line
// with what was running, and the answer is false; the host carries on.
CAD_API bool guarded(const wchar_t* what, const std::function<void()>& code);

} // namespace cad
