#include "host/editor/DrawingFiles.h"

#include "host/dxf/DxfFile.h"

namespace cad {

Status DrawingFiles::read(Database& db, const std::wstring& path, std::wstring& error)
{
    return DxfFile::read(db, path, error);
}

Status DrawingFiles::write(Database& db, const std::wstring& path, std::wstring& error)
{
    return DxfFile::write(db, path, false, error);
}

} // namespace cad
