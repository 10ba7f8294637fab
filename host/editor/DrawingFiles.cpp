#include "host/editor/DrawingFiles.h"

#include "host/database/Database.h"
#include "host/dxf/DxfFile.h"

namespace cad {

Status DrawingFiles::read(Database& db, const std::wstring& path, std::wstring& error)
{
    return DxfFile::read(db, path, error);
}

Status DrawingFiles::write(Database& db, const std::wstring& path, std::wstring& error)
{
    return writeFile(db, path, true, error);
}

Status DrawingFiles::writeCopy(Database& db, const std::wstring& path, std::wstring& error)
{
    return writeFile(db, path, false, error);
}

Status DrawingFiles::writeFile(Database& db, const std::wstring& path, bool saves, std::wstring& error)
{
    db.notifyBeginSave();
    const Status s = saves ? DxfFile::write(db, path, false, error) : DxfFile::writeOwnerOnly(db, path, error);
    db.notifyEndSave(saves && s == Status::ok);
    return s;
}

} // namespace cad
