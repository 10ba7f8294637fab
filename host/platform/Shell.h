#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// The shell's "open" of a file: handed to xdg-open when standard output is a
// terminal of a graphical session, otherwise its path is printed on a line
// of standard output for the user (or a script) to take. False when the file
// does not exist.
CAD_API bool shellOpen(const std::wstring& path);

} // namespace cad
