#pragma once

#include "host/CadApi.h"

#include <functional>
#include <string>

namespace cad {

// Where texts for the user's command line go. The editor installs its
// command line; until then texts are written to standard output as UTF-8.
CAD_API void printToCommandLine(const std::wstring& text);
CAD_API void setCommandLineSink(std::function<void(const std::wstring&)> sink);

} // namespace cad
