#pragma once

#include "host/database/Status.h"

#include <string>
#include <string_view>

namespace cad {

// Writes a whole file through a temporary file in the same folder that then
// replaces it, so a failed write never leaves a half-written file.
// fileAccessErr when the folder cannot be written.
CAD_API Status writeFileAtomically(const std::wstring& path, std::string_view bytes);

} // namespace cad
