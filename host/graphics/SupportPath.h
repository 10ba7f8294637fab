#pragma once

#include "host/CadApi.h"

#include <string>
#include <vector>

namespace cad {

// The folders searched for support files (linetype and hatch pattern files,
// shape fonts), in this order: each folder named by the environment variable
// CADHOST_SUPPORT (separated by ':' or ';'), the folder "Support" beside the
// program, the folder "Support" beside the host library (the staged
// app/Sys18/Support), and the source tree's resources/Support when the
// environment names the source tree (WCS_SOURCE_DIR, set for tests).
// Folders that do not exist are left out; each folder appears once.
CAD_API std::vector<std::wstring> supportFolders();

// The full path of a support file: a path with a folder that exists is
// taken as it is; a bare name is looked up in the support folders, ignoring
// case. Empty when no folder holds it.
CAD_API std::wstring findSupportFile(const std::wstring& fileName);

} // namespace cad
