#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cad {

// The path the host really opens for a path the system gives: "\" becomes
// "/", repeated separators collapse, a final ".dwg" extension (any case)
// becomes ".dxf", and every component that does not exist under its exact
// name is matched against its folder's entries ignoring case. Components
// that match nothing are kept as given, so paths of files still to be
// created resolve too. Relative paths stay relative.
CAD_API std::wstring resolvePath(const std::wstring& path);
// The first steps of resolvePath alone, without looking at the file system:
// the name of a file as the host would open it, for comparing names of files
// that need not exist.
CAD_API std::wstring hostFileName(const std::wstring& path);

// The resolved path as the file system takes it (UTF-8 bytes), and back.
CAD_API std::filesystem::path fsPath(const std::wstring& path);
CAD_API std::wstring fromFsPath(const std::filesystem::path& path);

// Whether the resolved path names a file or a folder.
CAD_API bool pathExists(const std::wstring& path);

// The path of a file relative to a folder, computed like the original's
// relative-path call: "./name" for a file directly in the folder, "../"
// for every level up ("../Other/a.dxf"), names compared ignoring case.
// Empty when either path is empty.
CAD_API std::optional<std::wstring> relativePath(const std::wstring& file, const std::wstring& folder);

CAD_API std::wstring currentDirectory();
CAD_API bool setCurrentDirectory(const std::wstring& folder);

// Full paths of the files (not folders) of a folder whose names match a
// pattern with "*" and "?" wildcards, ignoring case, in the order the file
// system lists them. A pattern ending in ".dwg" also matches ".dxf" files,
// since drawings are kept as DXF.
CAD_API std::vector<std::wstring> findFiles(const std::wstring& folder, const std::wstring& pattern);

// Whether a name matches a wildcard pattern ("*", "?"), ignoring case as the
// file system does (foldCase), or comparing letters after `fold`.
CAD_API bool matchesWildcard(std::wstring_view name, std::wstring_view pattern);
CAD_API bool matchesWildcard(std::wstring_view name, std::wstring_view pattern, wchar_t (*fold)(wchar_t));

} // namespace cad
