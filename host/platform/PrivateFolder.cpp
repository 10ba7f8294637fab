/*
 * Makes or opens a folder that belongs to the current user with access for that user alone, and
 * holds it open by descriptor. Both make and makeFresh end in open, so a folder just created
 * passes the same checks of type, owner and mode as one found in place. The descriptor moves with
 * the object and is closed with it; cleaning up works relative to it, so it stays in the same
 * folder even if the path is renamed.
 */
#include "host/platform/PrivateFolder.h"

#include "host/platform/AtomicFile.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace cad {

namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;

// Reads errno, so it has to be called before another call can change it.
std::wstring systemReason(const std::wstring& what, const std::filesystem::path& folder)
{
    return what + L" " + fromFsPath(folder) + L" (" + fromUtf8(std::strerror(errno)) + L")";
}

// Looked at and narrowed through a descriptor of the folder itself, never
// through a link, so that what is checked is what is changed and used.
int openOwnFolder(const std::filesystem::path& folder, std::wstring& error)
{
    const std::wstring name = fromFsPath(folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A link refused by the open can be reported with either code, a plain file with ENOTDIR.
        error = errno == ELOOP || errno == ENOTDIR
                    ? name + L" is not a folder of its own (a link or a file is in its place)"
                    : systemReason(L"cannot look at the folder", folder);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        error = systemReason(L"cannot look at the folder", folder);
    else if (st.st_uid != ::geteuid())
        error = name + L" belongs to another user";
    else if ((st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != kOwnerOnly && ::fchmod(fd, kOwnerOnly) != 0)
        error = systemReason(L"cannot close the folder to others:", folder);
    else
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

std::optional<PrivateFolder> PrivateFolder::make(const std::filesystem::path& path, std::wstring& error)
{
    // An existing folder is no failure here; open decides whether its owner and mode will do. One
    // found with mode 0755 is narrowed to 0700.
    if (::mkdir(path.c_str(), kOwnerOnly) != 0 && errno != EEXIST) {
        error = systemReason(L"cannot make the folder", path);
        return std::nullopt;
    }
    return open(path, error);
}

std::optional<PrivateFolder> PrivateFolder::open(const std::filesystem::path& path, std::wstring& error)
{
    const int fd = openOwnFolder(path, error);
    if (fd < 0)
        return std::nullopt;
    return PrivateFolder(path, fd);
}

std::optional<PrivateFolder> PrivateFolder::makeFresh(const std::filesystem::path& prefix, std::wstring& error)
{
    std::string pattern = prefix.native() + "XXXXXX";
    // mkdtemp writes the name it chose over the six X's, so the pattern must be a writable string
    // and afterwards names the new folder.
    if (!::mkdtemp(pattern.data())) {
        error = systemReason(L"cannot make a folder", std::filesystem::path(pattern).parent_path());
        return std::nullopt;
    }
    return make(pattern, error);
}

PrivateFolder::PrivateFolder(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1))
{
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept
{
    // The former descriptor passes to the other object, whose destructor closes it; assigning an
    // object to itself changes nothing.
    std::swap(path_, other.path_);
    std::swap(fd_, other.fd_);
    return *this;
}

PrivateFolder::~PrivateFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void PrivateFolder::removeStaleTemporaries() const
{
    // The listing takes a descriptor of its own, of the same folder.
    const int listed = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        // Once fdopendir succeeds the stream owns the descriptor, so it is closed by hand only
        // when that failed.
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        // The name alone is not enough: the entry must also be a regular file, and a link is
        // judged as a link, not by its target.
        if (AtomicFile::endedWriterOf(entry->d_name) != 0 &&
            ::fstatat(fd_, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(fd_, entry->d_name, 0);
    }
    ::closedir(dir);
}

bool makePrivateFolder(const std::filesystem::path& folder, std::wstring& error)
{
    // The descriptor is closed again at once; what remains is the folder with its mode set.
    return PrivateFolder::make(folder, error).has_value();
}

} // namespace cad
