/*
 * Opens a regular file for reading only when the ownership and write permissions of the file and
 * of the folders leading to it pass. open() resolves links first, opens the result, then examines
 * the descriptor and walks the folders; a refusal leaves its cause in reason. read() uses that
 * same descriptor, so the bytes come from the file examined even if its name has since passed to
 * another.
 */
#include "host/platform/TrustedFile.h"

#include "host/platform/CodePage.h"
#include "host/platform/SharedFolderLinks.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace cad {

namespace fs = std::filesystem;

namespace {

bool trustedOwner(uid_t owner)
{
    // Looked up once. If it fails, 0 stands in, which is root and accepted anyway.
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
    // Copied, since the record lives in static storage that a later lookup may overwrite.
    const std::string name = user->pw_name;
    const group* primary = ::getgrgid(gid);
    return primary && name == primary->gr_name;
}

bool othersMayWrite(const struct stat& st)
{
    // Mode 0664 passes when the group is the user's private one and counts as writable by others
    // with another group; 0666 always counts.
    return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && !usersOwnGroup(st.st_gid));
}

bool refuse(std::wstring& reason, const std::wstring& why)
{
    reason = why;
    return false;
}

std::wstring systemText(int error) { return fromUtf8(std::strerror(error)); }

bool trustedNode(const struct stat& st, std::wstring& reason)
{
    // An owner can change the mode at will, so a foreign owner is refused whatever the mode says.
    if (!trustedOwner(st.st_uid))
        return refuse(reason, L"it belongs to another user");
    if (othersMayWrite(st))
        return refuse(reason, L"others may write it");
    return true;
}

// Checks each folder from the file's own up to the root, since whoever may write one of them could
// swap the entry below it. Expects an absolute path with its links already resolved.
bool trustedFolders(const fs::path& file, std::wstring& reason)
{
    struct stat st {};
    for (fs::path folder = file.parent_path();; folder = folder.parent_path()) {
        const std::wstring name = fromUtf8(folder.native());
        if (::lstat(folder.c_str(), &st) != 0)
            return refuse(reason, L"cannot look at the folder " + name + L" (" + systemText(errno) + L")");
        // lstat does not follow links, so a link put here since the path was resolved also ends up
        // refused.
        if (!S_ISDIR(st.st_mode))
            return refuse(reason, L"the folder " + name + L" changed while it was looked at");
        if (!trustedOwner(st.st_uid))
            return refuse(reason, L"the folder " + name + L" belongs to another user");
        // The sticky bit stops users from renaming or deleting entries of others, so a folder of
        // mode 1777 passes.
        if (othersMayWrite(st) && (st.st_mode & S_ISVTX) == 0)
            return refuse(reason, L"others may write the folder " + name);
        // Tested last, so the root itself is checked too; its parent is itself, and the loop would
        // not end otherwise.
        if (folder == folder.root_path())
            return true;
    }
}

} // namespace

std::optional<TrustedFile> TrustedFile::open(const fs::path& file, std::wstring& reason)
{
    const SharedFolderLinks::Followed followed = SharedFolderLinks::follow(file);
    if (!followed.refusal.empty()) {
        refuse(reason, followed.error != 0 ? L"cannot look at it (" + followed.refusal + L")" : followed.refusal);
        return std::nullopt;
    }
    // No link at the last name (the walk followed them all), and never
    // waiting for a pipe's writer.
    const int fd = ::open(followed.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refuse(reason, L"cannot look at it (" + systemText(errno) + L")");
        return std::nullopt;
    }
    // Owns the descriptor from here on, so each early return below closes it.
    TrustedFile opened(followed.path, fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        refuse(reason, L"cannot look at it (" + systemText(errno) + L")");
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        refuse(reason, L"it is not a regular file");
        return std::nullopt;
    }
    if (!trustedNode(st, reason) || !trustedFolders(followed.path, reason))
        return std::nullopt;
    // A link's folder decides where the path leads, so it must pass as well. The name "link" is a
    // filler that parent_path() strips, making the walk start at the folder itself.
    for (const fs::path& folder : followed.linkFolders)
        if (!trustedFolders(folder / "link", reason))
            return std::nullopt;
    // The checks needed the resolved path; the caller gets the path as named, links included.
    opened.path_ = followed.named;
    return opened;
}

TrustedFile::TrustedFile(TrustedFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1))
{
}

TrustedFile& TrustedFile::operator=(TrustedFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        path_ = std::move(other.path_);
        // The -1 left behind keeps the other object's destructor from closing this descriptor.
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

TrustedFile::~TrustedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Rewinds first, so it can be called repeatedly. A file of exactly maxBytes is accepted; on false,
// bytes may hold the part read so far.
bool TrustedFile::read(std::string& bytes, std::size_t maxBytes) const
{
    bytes.clear();
    if (::lseek(fd_, 0, SEEK_SET) != 0)
        return false;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            return false;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

// The descriptor is closed again on return; reason is written only on refusal.
bool isTrustedFile(const fs::path& file, std::wstring& reason) { return TrustedFile::open(file, reason).has_value(); }

} // namespace cad
