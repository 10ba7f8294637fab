#include "host/platform/AtomicFile.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/ProcessList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace cad {

namespace fs = std::filesystem;

namespace {

// As many links as the kernel follows before it gives up.
constexpr int kMaxLinks = 40;

// The file a path names, its symbolic links followed (the last one may
// point to a file still to be made); empty when the links loop.
fs::path followLinks(fs::path path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec)
            return path;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return {};
}

constexpr std::string_view kTemporaryMark = ".tmp";

std::string temporaryName(const std::string& file, int32_t pid)
{
    return file + std::string(kTemporaryMark) + std::to_string(pid);
}

// The process id in the name of a temporary of file; 0 for any other name.
int32_t temporaryOwner(const std::string& entry, const std::string& file)
{
    const std::size_t idAt = file.size() + kTemporaryMark.size();
    if (entry.size() <= idAt || !entry.starts_with(file))
        return 0;
    int32_t pid = 0;
    std::from_chars(entry.data() + idAt, entry.data() + entry.size(), pid);
    return pid > 0 && entry == temporaryName(file, pid) ? pid : 0;
}

bool isRunning(const std::vector<ProcessInfo>& processes, int32_t pid)
{
    return std::any_of(processes.begin(), processes.end(), [pid](const ProcessInfo& p) { return p.pid == pid; });
}

} // namespace

AtomicFile::AtomicFile(const fs::path& path) : target_(followLinks(path)), linksLoop_(!path.empty() && target_.empty())
{
}

void AtomicFile::removeStaleTemporaries(const fs::path& path)
{
    const fs::path file = followLinks(path);
    const std::string name = file.filename().native();
    if (name.empty())
        return;
    std::vector<std::pair<fs::path, int32_t>> found;
    std::error_code ec;
    for (fs::directory_iterator it(file.has_parent_path() ? file.parent_path() : fs::path("."), ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const int32_t pid = temporaryOwner(it->path().filename().native(), name);
        if (pid > 0 && it->symlink_status(typeError).type() == fs::file_type::regular)
            found.emplace_back(it->path(), pid);
    }
    if (found.empty())
        return;
    const std::vector<ProcessInfo> running = processList();
    for (const auto& [temporary, pid] : found)
        if (!isRunning(running, pid))
            fs::remove(temporary, ec);
}

bool AtomicFile::fail(const std::wstring& what, int error)
{
    error_ = what + L" (" + fromUtf8(std::strerror(error)) + L")";
    return false;
}

int AtomicFile::createTemporary(const fs::path& temporary)
{
    // A temporary under this process's id was left by an ended process that
    // had the same id; a new file is made, never one that is there written
    // through (it could be a link planted to have another file overwritten).
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          replacing_ ? S_IRUSR | S_IWUSR : 0666);
    // File systems without modes refuse the change; their files keep the mode they have.
    if (fd >= 0 && replacing_)
        ::fchmod(fd, previousMode_);
    return fd;
}

bool AtomicFile::fill(int fd, std::string_view bytes, bool sync)
{
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            error = n == 0 ? EIO : errno;
    }
    if (error == 0 && sync && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 || fail(L"cannot write", error);
}

bool AtomicFile::putInPlace(const fs::path& temporary)
{
    const bool backingUp = replacing_ && !backup_.empty();
    if (backingUp && ::rename(target_.c_str(), backup_.c_str()) != 0)
        return fail(L"cannot keep the previous file as backup", errno);
    if (::rename(temporary.c_str(), target_.c_str()) == 0)
        return true;
    const int error = errno;
    if (backingUp)
        ::rename(backup_.c_str(), target_.c_str());
    return fail(L"cannot replace the file", error);
}

// A device or a pipe cannot be replaced: renaming over it would remove the
// node (even /dev/null, for root). What is written goes into it.
bool AtomicFile::writeInPlace(std::string_view bytes)
{
    const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    return fd < 0 ? fail(L"cannot write", errno) : fill(fd, bytes, false);
}

bool AtomicFile::write(std::string_view bytes)
{
    error_.clear();
    if (linksLoop_)
        return fail(L"cannot write", ELOOP);
    if (!target_.has_filename()) {
        error_ = L"no file name";
        return false;
    }
    struct stat previous {};
    replacing_ = ::stat(target_.c_str(), &previous) == 0;
    if (replacing_ && (previous.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error_ = L"file is read-only";
        return false;
    }
    if (replacing_ && !S_ISREG(previous.st_mode))
        return writeInPlace(bytes);
    previousMode_ = previous.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    removeStaleTemporaries(target_);
    const fs::path temporary = target_.parent_path() / temporaryName(target_.filename().native(), ::getpid());
    const int fd = createTemporary(temporary);
    if (fd < 0)
        return fail(L"cannot write", errno);
    const bool written = fill(fd, bytes, true) && putInPlace(temporary);
    if (!written)
        ::unlink(temporary.c_str());
    return written;
}

bool writeFileAtomically(const std::wstring& path, std::string_view bytes)
{
    return AtomicFile(fsPath(path)).write(bytes);
}

} // namespace cad
