#include "host/platform/TrustedFile.h"

#include "host/platform/CodePage.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cad {

namespace fs = std::filesystem;

namespace {

bool trustedOwner(uid_t owner)
{
    static const uid_t programOwner = [] {
        struct stat program {};
        return ::stat("/proc/self/exe", &program) == 0 ? program.st_uid : 0;
    }();
    return owner == ::geteuid() || owner == 0 || owner == programOwner;
}

// The user's private group: the primary group named after the user, which
// systems with such groups let write the user's files (umask 002).
bool usersOwnGroup(gid_t gid)
{
    const passwd* user = ::getpwuid(::geteuid());
    if (!user || user->pw_gid != gid)
        return false;
    const std::string name = user->pw_name;
    const group* primary = ::getgrgid(gid);
    return primary && name == primary->gr_name;
}

bool othersMayWrite(const struct stat& st)
{
    return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && !usersOwnGroup(st.st_gid));
}

bool refuse(std::wstring& reason, const std::wstring& why)
{
    reason = why;
    return false;
}

} // namespace

bool isTrustedFile(const fs::path& file, std::wstring& reason)
{
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    struct stat st {};
    if (ec || ::stat(real.c_str(), &st) != 0)
        return refuse(reason, L"cannot look at it (" + fromUtf8(ec ? ec.message() : std::strerror(errno)) + L")");
    if (!trustedOwner(st.st_uid))
        return refuse(reason, L"it belongs to another user");
    if (othersMayWrite(st))
        return refuse(reason, L"others may write it");
    for (fs::path folder = real.parent_path();; folder = folder.parent_path()) {
        const std::wstring name = fromUtf8(folder.native());
        if (::stat(folder.c_str(), &st) != 0)
            return refuse(reason, L"cannot look at the folder " + name + L" (" + fromUtf8(std::strerror(errno)) + L")");
        if (!trustedOwner(st.st_uid))
            return refuse(reason, L"the folder " + name + L" belongs to another user");
        if (othersMayWrite(st) && (st.st_mode & S_ISVTX) == 0)
            return refuse(reason, L"others may write the folder " + name);
        if (folder == folder.root_path())
            return true;
    }
}

} // namespace cad
