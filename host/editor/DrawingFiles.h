#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"

#include <string>

namespace cad {

class Database;

// Reading and writing drawing files for the documents.
class CAD_API DrawingFiles {
public:
    // Reads the file into an empty database; the reason on failure.
    static Status read(Database& db, const std::wstring& path, std::wstring& error);
    // Writes the database (to a temporary file, then renamed).
    static Status write(Database& db, const std::wstring& path, std::wstring& error);
};

} // namespace cad
