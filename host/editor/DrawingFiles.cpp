/*
 * Passes paths and databases on to DxfFile; the three writing methods meet in writeFile, which
 * frames the write with the database's begin and end save notices.
 */
#include "host/editor/DrawingFiles.h"

#include "host/database/Database.h"
#include "host/dxf/DxfFile.h"
#include "host/platform/Path.h"

#include <filesystem>

namespace cad {

std::wstring DrawingFiles::fullPath(const std::wstring& path)
{
    // absolute() only puts the working folder in front: it follows no link, and the file need not
    // exist.
    return fromFsPath(std::filesystem::absolute(fsPath(resolvePath(path))));
}

Status DrawingFiles::read(Database& db, const std::wstring& path, std::wstring& error)
{
    return DxfFile::read(db, path, error);
}

Status DrawingFiles::write(Database& db, const std::wstring& path, std::wstring& error, bool backup)
{
    // The mark stays empty because a save goes through DxfFile::write, which takes none.
    return writeFile(db, path, backup ? Writing::saveWithBackup : Writing::save, {}, error);
}

Status DrawingFiles::writeCopy(Database& db, const std::wstring& path, const std::string& mark, std::wstring& error)
{
    return writeFile(db, path, Writing::copy, mark, error);
}

Status DrawingFiles::writeNewCopy(Database& db, const std::wstring& path, const std::string& mark,
                                  std::wstring& error)
{
    return writeFile(db, path, Writing::newCopy, mark, error);
}

Status DrawingFiles::writeFile(Database& db, const std::wstring& path, Writing writing, const std::string& mark,
                               std::wstring& error)
{
    const bool saves = writing == Writing::save || writing == Writing::saveWithBackup;
    db.notifyBeginSave();
    const Status s = saves ? DxfFile::write(db, path, writing == Writing::saveWithBackup, error)
                           : DxfFile::writeOwnerOnly(db, path, error, writing == Writing::newCopy, mark);
    // Sent after a failed status too, so the begin notice gets its end; a copy passes false even
    // when ok, as its changes remain unsaved.
    db.notifyEndSave(saves && s == Status::ok);
    return s;
}

} // namespace cad
