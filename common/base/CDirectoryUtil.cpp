/*
 * Works on paths as text and on folders through the standard filesystem library. The path methods
 * only cut and join strings or ask the host for a relative path, and they write their result only
 * on success. Deleting and the extension listing walk a folder and call themselves for
 * sub-folders, using error codes rather than exceptions for the filesystem calls made here.
 */
#include "common/base/CDirectoryUtil.h"

#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Whether a file name is listed for an extension: drawings are kept as DXF,
// so "dwg" lists them too.
bool HasExtension(const std::wstring& name, const std::wstring& extension)
{
    return extension == L"*" || cad::endsWithNoCase(name, extension) ||
           (cad::equalsNoCase(extension, L"dwg") && cad::endsWithNoCase(name, L".dxf"));
}

} // namespace

CDirectoryUtil::~CDirectoryUtil() = default;

std::wstring CDirectoryUtil::GetFileName(const std::wstring& path, bool withExtension)
{
    std::wstring text = path;
    // The extension goes first, then the folders: "C:/a/b.dwg" becomes "C:/a/b" and then "b".
    // Without a '.', rfind gives npos and the whole text is kept.
    if (!withExtension)
        text = text.substr(0, text.rfind(L'.'));
    const size_t separator = text.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : text.substr(separator + 1);
}

bool CDirectoryUtil::PathToRelativePath(const std::wstring& path, const std::wstring& folder, std::wstring& out)
{
    const auto relative = cad::relativePath(path, folder);
    if (!relative)
        return false;
    out = relative->size() > 2 && relative->starts_with(L"./") ? relative->substr(2) : *relative;
    return true;
}

bool CDirectoryUtil::RelativePathToPath(const std::wstring& relative, const std::wstring& base, std::wstring& out)
{
    std::wstring rest = relative, folder = base;
    // With base "C:/Jobs/One", "../Other/a.dxf" loses its first three characters and the base its
    // last folder, giving "C:/Jobs/Other/a.dxf".
    while (rest.size() >= 3 && rest.starts_with(L"..")) {
        const size_t separator = folder.find_last_of(L"\\/");
        if (separator == std::wstring::npos)
            return false;
        rest.erase(0, 3);
        folder.erase(separator);
    }
    while (rest.size() >= 2 && rest.front() == L'.')
        rest.erase(0, 2);
    if (rest.size() <= 1)
        return false;
    out = folder + L"/" + rest;
    return true;
}

bool CDirectoryUtil::DeleteDirectory(const std::wstring& folder)
{
    const fs::path root = cad::fsPath(folder);
    std::error_code ec;
    // A link to a folder is refused, because walking it would delete the contents of its target.
    if (!IsFolder(root) || fs::is_symlink(fs::symlink_status(root, ec)))
        return false;
    // Entries of a folder can go only when the folder may be written.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        // Entries have their own error code, so one that cannot be deleted does not end the loop,
        // which stops on ec.
        std::error_code entryError;
        if (fs::is_directory(fs::symlink_status(entry, entryError))) {
            DeleteDirectory(cad::fromFsPath(entry));
            continue;
        }
        fs::permissions(entry, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, entryError);
        fs::remove(entry, entryError);
    }
    // Removing a folder works only when it is empty, so anything left behind above makes the
    // result false.
    return fs::remove(root, ec);
}

bool CDirectoryUtil::GetFiles(const std::wstring& folder, const std::wstring& pattern, std::vector<std::wstring>& files)
{
    // Cleared before the folder test, so a failed call leaves an empty list and not old entries.
    files.clear();
    if (!IsFolder(cad::fsPath(folder)))
        return false;
    files = cad::findFiles(folder, pattern);
    return true;
}

bool CDirectoryUtil::GetFiles(const std::wstring& folder, const std::wstring& extension, bool recursive,
                              std::vector<std::wstring>& files)
{
    const fs::path dir = cad::fsPath(folder);
    if (!IsFolder(dir))
        return false;
    // Keeps what follows the last '.': "*.dwg" gives "dwg" and "*.*" gives "*". Without a '.',
    // npos + 1 wraps to 0 and the whole text is kept.
    const std::wstring wanted = extension.substr(extension.rfind(L'.') + 1);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::wstring path = cad::fromFsPath(it->path());
        std::error_code typeError;
        // Linked folders are not followed, so a link cycle cannot loop.
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
            // The recursive call adds to the same list, which is why this overload must not clear
            // it.
            if (recursive)
                GetFiles(path, extension, true, files);
        } else if (HasExtension(cad::fromFsPath(it->path().filename()), wanted)) {
            files.push_back(path);
        }
    }
    return true;
}
