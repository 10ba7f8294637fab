#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <string>

namespace cad {

// Whether a file may say what the host runs (the module list, a module, the
// alias file): only the user, root and the owner of the running program
// (whose code runs anyway) can change it. The file, its links followed,
// must belong to one of them and be closed to others' writes (its group may
// write when that group is the user's own private group); so must every
// folder above it, except that a folder with the sticky bit may be open to
// all (no one there can remove or rename what is not theirs). False, with
// the reason ("it belongs to another user", "others may write the folder
// /shared"), otherwise or when the file cannot be looked at.
CAD_API bool isTrustedFile(const std::filesystem::path& file, std::wstring& reason);

} // namespace cad
