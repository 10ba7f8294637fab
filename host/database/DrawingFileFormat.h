#pragma once

#include "host/base/Status.h"

#include <string>

namespace cad {

class Database;

// Reading and writing drawing files is the work of the file layer above the
// database (dxf/); it installs its functions here when the host library
// loads.
class DrawingFileFormat {
public:
    // Reads a file into an empty database; message tells what failed.
    using Read = Status (*)(Database& into, const std::wstring& path, std::wstring& message);
    // With backup, an existing file becomes its backup first.
    using Write = Status (*)(Database& db, const std::wstring& path, bool backup, std::wstring& message);

    static void install(Read read, Write write);

    static Status read(Database& into, const std::wstring& path, std::wstring& message);
    static Status write(Database& db, const std::wstring& path, bool backup, std::wstring& message);
};

} // namespace cad
