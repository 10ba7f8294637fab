#pragma once

#include "host/CadApi.h"

#include <functional>
#include <string>

namespace cad {

// Texts for the user's command line (the editor's CommandLine, which
// installs itself as the writer when the host library loads). A sink set
// here takes them instead (tests).
CAD_API void printToCommandLine(const std::wstring& text);
CAD_API void setCommandLineSink(std::function<void(const std::wstring&)> sink);
void setCommandLineWriter(std::function<void(const std::wstring&)> writer);

// Formats with cad::format (the original's wide rules) and prints; the
// command-line print of the system.
CAD_API void print(const wchar_t* format, ...);

} // namespace cad
