#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace cad {

// The folders the host searches for its support files (hatch patterns,
// linetype libraries, shape fonts), in order: every folder of the
// CADHOST_SUPPORT variable (separated by ':' or ';'), the Support folder
// beside the host library (app/Sys18/Support in the staged application),
// the Support folder beside the program, and resources/Support under
// WCS_SOURCE_DIR (the source tree, for tests). Only existing folders are
// listed, each once.
CAD_API std::vector<std::filesystem::path> supportFolders();

// The first file of that name in the support folders, the name matched
// exactly or else ignoring case; empty when there is none.
CAD_API std::filesystem::path findSupportFile(const std::wstring& fileName);

} // namespace cad
