#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"

#include <string>

namespace cad {

class Database;

// Reading and writing drawing files for the documents.
class CAD_API DrawingFiles {
public:
    // The full path of the file the host opens for a path given (relative
    // to the working folder, with the system's separators and ".dwg"):
    // what a document's file name is.
    static std::wstring fullPath(const std::wstring& path);
    // Reads the file into an empty database; the reason on failure.
    static Status read(Database& db, const std::wstring& path, std::wstring& error);
    // Saves the drawing: writes the database (to a temporary file, then
    // renamed); its document has no unsaved changes afterwards. With
    // backup, the file it replaces stays as its backup (DxfFile::backupPath).
    static Status write(Database& db, const std::wstring& path, std::wstring& error, bool backup = false);
    // Writes a copy the same safe way (an automatic save), as a file only
    // its user may read (0600; a link in its place is replaced, never
    // followed): the document's unsaved changes stay unsaved. The mark
    // (DrawingRecovery::markOf) opens the file as a comment. An object that
    // cannot be written is left out and the rest kept: error then says what
    // was left out, though the copy is written (ok).
    static Status writeCopy(Database& db, const std::wstring& path, const std::string& mark, std::wstring& error);
    // The same under a name nothing holds, which no other writer can take
    // meanwhile; duplicateKey when something stands at it.
    static Status writeNewCopy(Database& db, const std::wstring& path, const std::string& mark, std::wstring& error);

private:
    enum class Writing { save, saveWithBackup, copy, newCopy };
    static Status writeFile(Database& db, const std::wstring& path, Writing writing, const std::string& mark,
                            std::wstring& error);
};

} // namespace cad
