#include "host/platform/PrivateFolder.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cad {

bool makePrivateFolder(const std::filesystem::path& folder, std::wstring& error)
{
    constexpr mode_t kOwnerOnly = S_IRWXU;
    const std::wstring name = fromFsPath(folder);
    const auto failure = [&](const std::wstring& what) {
        error = what;
        return false;
    };
    const auto systemFailure = [&](const std::wstring& what) {
        return failure(what + L" " + name + L" (" + fromUtf8(std::strerror(errno)) + L")");
    };
    if (::mkdir(folder.c_str(), kOwnerOnly) != 0 && errno != EEXIST)
        return systemFailure(L"cannot make the folder");
    // Looked at and narrowed through a descriptor of the folder itself, never
    // through a link, so what is checked is what is changed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP || errno == ENOTDIR
                   ? failure(name + L" is not a folder of its own (a link or a file is in its place)")
                   : systemFailure(L"cannot look at the folder");
    struct stat st {};
    const bool looked = ::fstat(fd, &st) == 0;
    const bool own = looked && st.st_uid == ::geteuid();
    const bool closed = own && ((st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) == kOwnerOnly || ::fchmod(fd, kOwnerOnly) == 0);
    const int closeError = errno;
    ::close(fd);
    errno = closeError;
    if (!looked)
        return systemFailure(L"cannot look at the folder");
    if (!own)
        return failure(name + L" belongs to another user");
    if (!closed)
        return systemFailure(L"cannot close the folder to others:");
    return true;
}

} // namespace cad
