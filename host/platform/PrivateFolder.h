#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <string>

namespace cad {

// Makes sure of a folder only its user may enter, for files that no one
// else may read or replace although their parent is shared (the temporary
// folder): one that is missing is made 0700; one that is there must be a
// folder, not a link, owned by this user, and is narrowed to 0700. False,
// with the reason, when it cannot be had.
CAD_API bool makePrivateFolder(const std::filesystem::path& folder, std::wstring& error);

} // namespace cad
