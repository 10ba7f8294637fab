#include "host/dxf/DxfFile.h"

#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfFileWriter.h"
#include "host/platform/Path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cad {

namespace {

std::wstring systemError()
{
    const char* text = std::strerror(errno);
    return std::wstring(text, text + std::strlen(text));
}

// Writes and flushes the whole text to a new file; false with errno set.
bool writeWhole(const std::filesystem::path& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int saved = errno;
    if (::close(fd) != 0 || !synced) {
        errno = synced ? errno : saved;
        return false;
    }
    return true;
}

} // namespace

std::wstring DxfFile::backupPath(const std::wstring& resolvedPath)
{
    std::filesystem::path p = fsPath(resolvedPath);
    p.replace_extension(".bak");
    return fromFsPath(p);
}

Status DxfFile::read(Database& into, const std::wstring& path, std::wstring& message)
{
    const std::wstring resolved = resolvePath(path);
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
    const std::filesystem::path target = fsPath(resolved);
    std::filesystem::path temporary = target;
    temporary += ".tmp" + std::to_string(::getpid());
    if (!writeWhole(temporary, text)) {
        message = resolved + L": cannot write (" + systemError() + L")";
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Status::fileAccessErr;
    }
    std::error_code ec;
    if (backup && std::filesystem::exists(target, ec)) {
        std::filesystem::rename(target, fsPath(backupPath(resolved)), ec);
        if (ec) {
            message = resolved + L": cannot keep the previous file as backup";
            std::filesystem::remove(temporary, ec);
            return Status::fileAccessErr;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        message = resolved + L": cannot replace the file";
        std::filesystem::remove(temporary, ec);
        return Status::fileAccessErr;
    }
    return Status::ok;
}

} // namespace cad
