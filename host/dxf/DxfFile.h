#pragma once

#include "host/base/Status.h"

#include <string>

namespace cad {

class Database;

// Drawing files on disk. Paths go through cad::resolvePath; a save writes a
// temporary file beside the target and renames it, so a failed save never
// destroys the previous file.
class CAD_API DxfFile {
public:
    // Reads a file into an empty database; message tells what failed.
    static Status read(Database& into, const std::wstring& path, std::wstring& message);
    // With backup, an existing file becomes "<name>.bak" first.
    static Status write(Database& db, const std::wstring& path, bool backup, std::wstring& message);
    // "<folder>/<name>.bak" for "<folder>/<name>.<ext>".
    static std::wstring backupPath(const std::wstring& resolvedPath);
};

} // namespace cad
