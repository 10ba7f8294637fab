#include "host/platform/AtomicFile.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>

namespace cad {

namespace fs = std::filesystem;

namespace {

// As many links as the kernel follows before it gives up.
constexpr int kMaxLinks = 40;

// Whether the kernel's guard of folders that everyone may write and that
// have the sticky bit (fs.protected_symlinks) lets this user follow the
// link: there only a link of the user's own or of the folder's owner is
// followed, since anyone may plant a link there to have another file
// written. The guard may be off on a machine; the rule stands here whatever
// the machine says.
bool mayFollow(const fs::path& link, uid_t linkOwner)
{
    struct stat folder {};
    const fs::path parent = link.has_parent_path() ? link.parent_path() : fs::path(".");
    if (::stat(parent.c_str(), &folder) != 0)
        return false;
    const bool openToAll = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !openToAll || linkOwner == ::geteuid() || linkOwner == folder.st_uid;
}

struct Followed {
    fs::path file;       // empty when refused
    std::wstring refusal;
};

// The file a path names, its symbolic links followed (the last one may
// point to a file still to be made), or why it is not reached.
Followed followLinks(fs::path path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return {path, {}};
        if (!mayFollow(path, st.st_uid))
            return {{}, L"the link " + fromUtf8(path.native()) +
                            L" belongs to another user in a folder everyone may write; it is not followed"};
        std::error_code ec;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec)
            return {path, {}};
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return {{}, L"cannot write (" + fromUtf8(std::strerror(ELOOP)) + L")"};
}

constexpr std::string_view kTemporaryMark = ".tmp";

// Two writes of the same file in one process get temporaries of their own.
std::string temporaryName(const std::string& file)
{
    static std::atomic<unsigned> written{0};
    return file + std::string(kTemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(written++);
}

// A decimal number as written, without sign or leading zeros.
bool isCount(std::string_view digits, std::int64_t& value)
{
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() && value >= 0 &&
           std::to_string(value).size() == digits.size();
}

struct TemporaryOf {
    std::string_view file; // the file it was to replace, "." before it in older writers
    pid_t pid = 0;
};

// "FILE.tmp<pid>" or "FILE.tmp<pid>.<n>", as this and earlier writers named
// their temporaries; nothing for any other name.
std::optional<TemporaryOf> temporaryOf(std::string_view entry)
{
    const size_t mark = entry.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0)
        return std::nullopt;
    std::string_view rest = entry.substr(mark + kTemporaryMark.size());
    const size_t dot = rest.find('.');
    std::int64_t pid = 0, count = 0;
    if (!isCount(rest.substr(0, dot), pid) || pid <= 0 || pid > INT32_MAX ||
        (dot != std::string_view::npos && !isCount(rest.substr(dot + 1), count)))
        return std::nullopt;
    return TemporaryOf{entry.substr(0, mark), static_cast<pid_t>(pid)};
}

bool processHasEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the regular files of the folder that are temporaries of an ended
// process and that the filter takes.
template <typename Filter>
void removeEndedTemporaries(const fs::path& folder, Filter takes)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        const auto temporary = temporaryOf(name);
        std::error_code typeError;
        if (temporary && takes(temporary->file) && it->symlink_status(typeError).type() == fs::file_type::regular &&
            processHasEnded(temporary->pid)) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

} // namespace

AtomicFile::AtomicFile(const fs::path& path, Sharing sharing) : sharing_(sharing)
{
    if (sharing == Sharing::ownerOnly) {
        target_ = path;
        return;
    }
    Followed followed = followLinks(path);
    target_ = std::move(followed.file);
    refusal_ = std::move(followed.refusal);
    error_ = refusal_;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::removeStaleTemporaries(const fs::path& path)
{
    const fs::path file = followLinks(path).file;
    if (file.has_filename())
        removeStaleTemporaries(file.has_parent_path() ? file.parent_path() : fs::path("."), {file.filename().native()});
}

void AtomicFile::removeStaleTemporaries(const fs::path& folder, const std::set<std::string>& names)
{
    removeEndedTemporaries(folder, [&](std::string_view of) {
        const std::string file(of.starts_with('.') && !names.contains(std::string(of)) ? of.substr(1) : of);
        return names.contains(file);
    });
}

int AtomicFile::endedWriterOf(std::string_view entry)
{
    const auto temporary = temporaryOf(entry);
    return temporary && processHasEnded(temporary->pid) ? temporary->pid : 0;
}

bool AtomicFile::fail(const std::wstring& what, int error)
{
    error_ = what + L" (" + fromUtf8(std::strerror(error)) + L")";
    return false;
}

int AtomicFile::createTemporary(const fs::path& temporary, std::optional<unsigned> mode)
{
    // A temporary under this name was left by an ended process that had
    // the same id; a new file is made, never one that is there written
    // through (it could be a link planted to have another file overwritten).
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode ? S_IRUSR | S_IWUSR : 0666);
    // File systems without modes refuse the change; their files keep the mode they have.
    if (fd >= 0 && mode)
        ::fchmod(fd, *mode);
    return fd;
}

// A device or a pipe cannot be replaced: renaming over it would remove the
// node (even /dev/null, for root). What is written goes into it, never
// through a link that took the target's name after its links were followed.
bool AtomicFile::beginInPlace()
{
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    return fd_ >= 0 || fail(L"cannot write", errno);
}

bool AtomicFile::begin()
{
    discard();
    error_ = refusal_;
    if (!refusal_.empty())
        return false;
    if (!target_.has_filename()) {
        error_ = L"no file name";
        return false;
    }
    const bool ownerOnly = sharing_ == Sharing::ownerOnly;
    struct stat previous {};
    // The target's links were followed when it was named: what stands there
    // now is looked at itself.
    replacing_ = ::lstat(target_.c_str(), &previous) == 0;
    if (replacing_ && !S_ISLNK(previous.st_mode) && (previous.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error_ = L"file is read-only";
        return false;
    }
    if (replacing_ && !ownerOnly && !S_ISREG(previous.st_mode))
        return beginInPlace();
    // The target's links are followed already (an owner-only file's never are).
    if (cleanup_)
        removeStaleTemporaries(target_.has_parent_path() ? target_.parent_path() : fs::path("."),
                               {target_.filename().native()});
    // A new file gets 0666 less the umask.
    std::optional<unsigned> mode;
    if (ownerOnly)
        mode = S_IRUSR | S_IWUSR;
    else if (replacing_)
        mode = previous.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    const fs::path temporary = target_.parent_path() / temporaryName(target_.filename().native());
    fd_ = createTemporary(temporary, mode);
    if (fd_ < 0)
        return fail(L"cannot write", errno);
    temporary_ = temporary;
    return true;
}

bool AtomicFile::append(std::string_view bytes)
{
    if (fd_ < 0)
        return false;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            const int error = n == 0 ? EIO : errno;
            discard();
            return fail(L"cannot write", error);
        }
    }
    return true;
}

bool AtomicFile::commit()
{
    if (fd_ < 0)
        return false;
    int error = !temporary_.empty() && ::fsync(fd_) != 0 ? errno : 0;
    if (::close(fd_) != 0 && error == 0)
        error = errno;
    fd_ = -1;
    if (error != 0) {
        discard();
        return fail(L"cannot write", error);
    }
    if (temporary_.empty())
        return true;
    const bool placed = putInPlace();
    discard();
    return placed;
}

fs::path AtomicFile::openedPath() const
{
    return fd_ < 0 ? fs::path() : fs::path("/proc/self/fd") / std::to_string(fd_);
}

bool AtomicFile::putInPlace()
{
    const bool backingUp = replacing_ && !backup_.empty();
    if (backingUp && ::rename(target_.c_str(), backup_.c_str()) != 0)
        return fail(L"cannot keep the previous file as backup", errno);
    if (::rename(temporary_.c_str(), target_.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    const int error = errno;
    if (backingUp)
        ::rename(backup_.c_str(), target_.c_str());
    return fail(L"cannot replace the file", error);
}

void AtomicFile::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool AtomicFile::write(std::string_view bytes) { return begin() && append(bytes) && commit(); }

bool writeFileAtomically(const std::wstring& path, std::string_view bytes)
{
    return AtomicFile(fsPath(path)).write(bytes);
}

} // namespace cad
