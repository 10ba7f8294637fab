#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// The shell's "open" of a file: handed to xdg-open when standard output is a
// terminal of a graphical session; otherwise the command line says, on a
// line of its own, what the file is and where ("The report is at PATH",
// for `what` "report"), for the user (or a script) to take. False when the
// file does not exist.
CAD_API bool shellOpen(const std::wstring& path, const std::wstring& what);

} // namespace cad
