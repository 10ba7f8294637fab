#include "host/platform/PrivateFolder.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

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
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return systemFailure(L"cannot look at the folder");
    if (!S_ISDIR(st.st_mode))
        return failure(name + L" is not a folder of its own (a link or a file is in its place)");
    if (st.st_uid != ::geteuid())
        return failure(name + L" belongs to another user");
    if ((st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != kOwnerOnly && ::chmod(folder.c_str(), kOwnerOnly) != 0)
        return systemFailure(L"cannot close the folder to others:");
    return true;
}

} // namespace cad
