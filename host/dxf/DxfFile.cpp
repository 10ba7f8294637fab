#include "host/dxf/DxfFile.h"

#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfFileWriter.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace cad {

std::wstring DxfFile::backupPath(const std::wstring& resolvedPath)
{
    std::filesystem::path p = fsPath(resolvedPath);
    p.replace_extension(".bak");
    return fromFsPath(p);
}

Status DxfFile::read(Database& into, const std::wstring& path, std::wstring& message)
{
    const std::wstring resolved = resolvePath(path);
    AtomicFile::removeStaleTemporaries(fsPath(resolved));
    // A folder opens as a stream that reads nothing, which would pass for
    // an empty drawing.
    std::error_code ec;
    if (std::filesystem::is_directory(fsPath(resolved), ec)) {
        message = L"the drawing file " + resolved + L" is a folder";
        return Status::fileNotFound;
    }
    std::ifstream in(fsPath(resolved), std::ios::binary);
    if (!in) {
        message = L"cannot open the drawing file " + resolved;
        return Status::fileNotFound;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        message = L"cannot read the drawing file " + resolved;
        return Status::fileAccessErr;
    }
    DxfFileReader reader(into);
    const Status s = reader.read(text.view());
    if (s != Status::ok)
        message = resolved + L", " + reader.errorMessage();
    return s;
}

Status DxfFile::write(Database& db, const std::wstring& path, bool backup, std::wstring& message)
{
    const std::wstring resolved = resolvePath(path);
    std::string text;
    DxfFileWriter writer(db);
    if (const Status s = writer.write(text); s != Status::ok) {
        message = resolved + L": " + writer.errorMessage();
        return s;
    }
    AtomicFile file(fsPath(resolved));
    if (backup)
        file.keepPreviousAs(fsPath(backupPath(fromFsPath(file.target()))));
    if (file.write(text))
        return Status::ok;
    message = resolved + L": " + file.errorMessage();
    return Status::fileAccessErr;
}

} // namespace cad
