#include "host/platform/AtomicFile.h"

#include "host/platform/CodePage.h"
#include "host/platform/FileKind.h"
#include "host/platform/Path.h"
#include "host/platform/SharedFolderLinks.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

namespace cad {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

// Names taken by others (planted, or another writer's) are passed over
// for new ones this many times.
constexpr int kTemporaryTries = 16;

// "FILE.tmp<pid>.<n>" with n random: another user who could foretell the
// name could plant something there and have every write of the file fail.
// n stays below 2^62, so that it reads back as a count.
std::string temporaryName(const std::string& file)
{
    std::random_device random;
    const std::uint64_t n = ((std::uint64_t{random()} << 32) | random()) >> 2;
    return file + std::string(kTemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(n);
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
    SharedFolderLinks::Followed followed =
        sharing == Sharing::ownerOnly ? SharedFolderLinks::followFolder(path) : SharedFolderLinks::follow(path);
    target_ = std::move(followed.path);
    refusal_ = followed.error != 0 ? L"cannot write (" + followed.refusal + L")" : std::move(followed.refusal);
    error_ = refusal_;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::removeStaleTemporaries(const fs::path& path)
{
    const fs::path file = SharedFolderLinks::follow(path).path;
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

// Through names that are no links, from the root: the walk that named the
// target followed them all, so a link found now was put there since.
bool AtomicFile::openFolder()
{
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const fs::path& name : target_.parent_path().relative_path()) {
        if (fd < 0)
            break;
        const int next = ::openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(fd);
        fd = next;
        errno = error;
    }
    if (fd < 0)
        return fail(L"cannot write", errno);
    folderFd_ = fd;
    return true;
}

bool AtomicFile::mayReplace(unsigned previousMode)
{
    const bool ownerOnly = sharing_ == Sharing::ownerOnly;
    if (S_ISLNK(previousMode))
        return ownerOnly || fail(L"cannot write", ELOOP);
    if ((previousMode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error_ = L"file is read-only";
        return false;
    }
    if (S_ISDIR(previousMode))
        return fail(L"cannot write", EISDIR);
    if (!S_ISREG(previousMode) && !ownerOnly) {
        error_ = std::wstring(L"it is ") + fileKindOf(previousMode) + L", not a regular file";
        return false;
    }
    return true;
}

bool AtomicFile::createTemporary(std::optional<unsigned> mode)
{
    for (int tried = 0; tried < kTemporaryTries; ++tried) {
        const std::string name = temporaryName(target_.filename().native());
        fd_ = ::openat(folderFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       mode ? S_IRUSR | S_IWUSR : 0666);
        if (fd_ >= 0) {
            temporary_ = name;
            // File systems without modes refuse the change; their files keep the mode they have.
            if (mode)
                ::fchmod(fd_, *mode);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return fail(L"cannot write", errno);
}

bool AtomicFile::begin()
{
    discard();
    nameTaken_ = false;
    error_ = refusal_;
    if (!refusal_.empty())
        return false;
    if (!target_.has_filename()) {
        error_ = L"no file name";
        return false;
    }
    if (!openFolder())
        return false;
    const std::string name = target_.filename().native();
    struct stat previous {};
    replacing_ = ::fstatat(folderFd_, name.c_str(), &previous, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing_ && claimFreeName_) {
        nameTaken_ = true;
        discard();
        return fail(L"cannot write", EEXIST);
    }
    if (replacing_ && !mayReplace(previous.st_mode)) {
        discard();
        return false;
    }
    if (cleanup_)
        removeStaleTemporaries(target_.parent_path(), {name});
    // A new file gets 0666 less the umask.
    std::optional<unsigned> mode;
    if (sharing_ == Sharing::ownerOnly)
        mode = S_IRUSR | S_IWUSR;
    else if (replacing_)
        mode = previous.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    if (!createTemporary(mode)) {
        discard();
        return false;
    }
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
    int error = ::fsync(fd_) != 0 ? errno : 0;
    if (::close(fd_) != 0 && error == 0)
        error = errno;
    fd_ = -1;
    if (error != 0) {
        discard();
        return fail(L"cannot write", error);
    }
    const bool placed = claimFreeName_ ? claimName() : putInPlace();
    discard();
    return placed;
}

fs::path AtomicFile::openedPath() const
{
    return fd_ < 0 ? fs::path() : fs::path("/proc/self/fd") / std::to_string(fd_);
}

bool AtomicFile::putInPlace()
{
    const std::string name = target_.filename().native();
    const bool backingUp = replacing_ && !backup_.empty();
    // The backup lies beside the file (a .bak); one elsewhere goes by its path.
    const bool backupBeside = backup_.parent_path() == target_.parent_path();
    const auto moveToBackup = [&] {
        return backupBeside ? ::renameat(folderFd_, name.c_str(), folderFd_, backup_.filename().c_str())
                            : ::rename(target_.c_str(), backup_.c_str());
    };
    const auto moveBack = [&] {
        return backupBeside ? ::renameat(folderFd_, backup_.filename().c_str(), folderFd_, name.c_str())
                            : ::rename(backup_.c_str(), target_.c_str());
    };
    if (backingUp && moveToBackup() != 0)
        return fail(L"cannot keep the previous file as backup", errno);
    if (::renameat(folderFd_, temporary_.c_str(), folderFd_, name.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    const int error = errno;
    if (backingUp)
        moveBack();
    return fail(L"cannot replace the file", error);
}

// Takes the name only while it is free: renaming without replacing, or,
// where the file system cannot, a second name for the temporary's file,
// which a name taken meanwhile refuses as well.
bool AtomicFile::claimName()
{
    const std::string name = target_.filename().native();
    int placed = ::renameat2(folderFd_, temporary_.c_str(), folderFd_, name.c_str(), RENAME_NOREPLACE);
    if (placed == 0)
        temporary_.clear();
    else if (errno == EINVAL || errno == ENOSYS)
        placed = ::linkat(folderFd_, temporary_.c_str(), folderFd_, name.c_str(), 0);
    if (placed != 0) {
        nameTaken_ = errno == EEXIST;
        return fail(L"cannot write", errno);
    }
    return true;
}

void AtomicFile::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty() && folderFd_ >= 0)
        ::unlinkat(folderFd_, temporary_.c_str(), 0);
    temporary_.clear();
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = -1;
}

bool AtomicFile::write(std::string_view bytes) { return begin() && append(bytes) && commit(); }

bool writeFileAtomically(const std::wstring& path, std::string_view bytes)
{
    return AtomicFile(fsPath(path)).write(bytes);
}

} // namespace cad
