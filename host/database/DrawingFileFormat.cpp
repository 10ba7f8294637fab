/*
 * Forwards reading and writing of drawing files to two installed functions, held in file-level
 * pointers that start null; without them both calls fail with notImplemented and a message.
 */
#include "host/database/DrawingFileFormat.h"

namespace cad {

namespace {

// Constant-initialised, so installing during the library's static
// initialisation works in any order.
DrawingFileFormat::Read readFn = nullptr;
DrawingFileFormat::Write writeFn = nullptr;

// Fills message as well as the status, so a caller that shows the text has something to show.
Status noFileFormat(std::wstring& message)
{
    message = L"no drawing file format installed";
    return Status::notImplemented;
}

} // namespace

void DrawingFileFormat::install(Read read, Write write)
{
    readFn = read;
    writeFn = write;
}

Status DrawingFileFormat::read(Database& into, const std::wstring& path, std::wstring& message)
{
    return readFn ? readFn(into, path, message) : noFileFormat(message);
}

Status DrawingFileFormat::write(Database& db, const std::wstring& path, bool backup, std::wstring& message)
{
    return writeFn ? writeFn(db, path, backup, message) : noFileFormat(message);
}

} // namespace cad
