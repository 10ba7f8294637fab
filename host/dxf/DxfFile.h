#pragma once

#include "host/base/Status.h"
#include "host/platform/AtomicFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cad {

class Database;

// Drawing files on disk. Paths go through cad::resolvePath; a save goes
// through cad::AtomicFile, so a failed save never destroys the previous
// file, and a save or a read removes the temporary files that saves of the
// same drawing left when their process was killed.
class CAD_API DxfFile {
public:
    // Reads a file into an empty database; message tells what failed.
    static Status read(Database& into, const std::wstring& path, std::wstring& message);
    // With backup, an existing file becomes its backup (backupPath) first.
    // message names the file and the reason of a failure ("<path>: file is
    // read-only").
    static Status write(Database& db, const std::wstring& path, bool backup, std::wstring& message);
    // A file only its user may read (AtomicFile::Sharing::ownerOnly): mode
    // 0600, whatever is in its place replaced, never followed. With
    // newName, the file takes the name only where nothing stands at it, and
    // duplicateKey says that something does (another writer was faster).
    // A mark, when given, is a comment (group 999) that opens the file.
    // It is a copy that keeps a session's work: a record that cannot be
    // written is left out and the rest written, and message then says what
    // was left out (empty when nothing was).
    static Status writeOwnerOnly(Database& db, const std::wstring& path, std::wstring& message, bool newName = false,
                                 const std::string& mark = {});
    // "<folder>/<stem>.bak" for a drawing "<folder>/<stem>.dxf" (any letter
    // case); "<path>.bak" for any other file ("plan.dwl.bak", "plan.bak.bak"),
    // so that it never takes the backup of a drawing beside it.
    static std::wstring backupPath(const std::wstring& resolvedPath);
    // The file that write(db, path, true, ...) would keep the replaced file
    // as: backupPath of the file it replaces (links followed), resolved as
    // the write resolves it; none where no file stands at the path, since
    // nothing is then kept. Whoever must not let a backup replace a file
    // asks before writing.
    static std::optional<std::wstring> backupOf(const std::wstring& path);

private:
    // The backup kept for the file a write replaces (AtomicFile::target).
    static std::filesystem::path backupOfTarget(const std::filesystem::path& target);
    static Status writeThrough(Database& db, const std::wstring& path, bool backup, AtomicFile::Sharing sharing,
                               bool newName, const std::string& mark, std::wstring& message);
    // "leaves out ..." for what a copy could not hold; empty for nothing.
    static std::wstring leftOutNote(const std::vector<std::wstring>& leftOut);
};

} // namespace cad
