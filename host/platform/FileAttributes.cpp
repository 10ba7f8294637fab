/*
 * Maps the read-only and directory attributes onto a file's type and write permissions, and sets
 * read-only through those same permissions.
 */
#include "host/platform/FileAttributes.h"

#include "host/platform/Path.h"

#include <filesystem>
#include <system_error>

namespace cad
{

namespace fs = std::filesystem;

namespace
{

constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

} // namespace

std::uint32_t fileAttributes(const std::wstring& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(fsPath(path), ec);
    if (ec || !fs::exists(status))
        return FileAttribute::invalid;
    std::uint32_t attributes = 0;
    if (fs::is_directory(status))
        attributes |= FileAttribute::directory;
    if ((status.permissions() & kWriteBits) == fs::perms::none)
        attributes |= FileAttribute::readOnly;
    // A writable regular file gathers no bit and gives 0x80; a folder no one may write gives 0x11.
    return attributes ? attributes : FileAttribute::normal;
}

bool setFileAttributes(const std::wstring& path, std::uint32_t attributes)
{
    const fs::path file = fsPath(path);
    std::error_code ec;
    if (!fs::exists(file, ec))
        return false;
    // The way back is not exact: mode 0664 made read-only becomes 0444, and clearing the attribute
    // then gives 0644.
    if (attributes & FileAttribute::readOnly)
        fs::permissions(file, kWriteBits, fs::perm_options::remove, ec);
    else
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

} // namespace cad
