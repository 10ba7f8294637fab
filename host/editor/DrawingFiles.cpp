#include "host/editor/DrawingFiles.h"

namespace cad {

Status DrawingFiles::read(Database&, const std::wstring& path, std::wstring& error)
{
    error = L"Cannot read drawing files yet: " + path;
    return Status::notImplemented;
}

Status DrawingFiles::write(Database&, const std::wstring& path, std::wstring& error)
{
    error = L"Cannot write drawing files yet: " + path;
    return Status::notImplemented;
}

} // namespace cad
