/*
 * Builds the ordered list of support folders and looks files up in it. supportFolders() collects
 * candidates from the environment, the library's place and the program's place, all through
 * addFolder, which drops missing and repeated ones. findSupportFile() builds the list anew on each
 * call, so a changed variable or a new folder counts at once.
 */
#include "host/platform/SupportPath.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <system_error>

namespace cad {

namespace fs = std::filesystem;

namespace {

void addFolder(std::vector<fs::path>& folders, const fs::path& folder)
{
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return;
    // Comparing canonical paths makes a folder reached through a link or ".." count as the same
    // one; if that fails, the path is kept as given.
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    const fs::path& key = ec ? folder : canonical;
    if (std::find(folders.begin(), folders.end(), key) == folders.end())
        folders.push_back(key);
}

void addVariableFolders(std::vector<fs::path>& folders)
{
    const char* value = std::getenv("CADHOST_SUPPORT");
    if (!value)
        return;
    std::string list(value);
    std::size_t start = 0;
    while (start <= list.size()) {
        // "/a:;/b" gives "/a", an empty entry that is skipped, and "/b".
        const std::size_t end = std::min(list.find_first_of(":;", start), list.size());
        if (end > start)
            addFolder(folders, fs::path(list.substr(start, end - start)));
        start = end + 1;
    }
}

fs::path libraryFolder()
{
    // Asks the loader which module contains supportFolders, and so where that module was loaded
    // from.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&supportFolders), &info) == 0 || !info.dli_fname)
        return {};
    return fs::path(info.dli_fname).parent_path();
}

fs::path programFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool sameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

} // namespace

std::vector<fs::path> supportFolders()
{
    std::vector<fs::path> folders;
    addVariableFolders(folders);
    if (const fs::path lib = libraryFolder(); !lib.empty())
        addFolder(folders, lib / "Support");
    if (const fs::path program = programFolder(); !program.empty())
        addFolder(folders, program / "Support");
    if (const char* source = std::getenv("WCS_SOURCE_DIR"))
        addFolder(folders, fs::path(source) / "resources" / "Support");
    return folders;
}

fs::path findSupportFile(const std::wstring& fileName)
{
    if (fileName.empty())
        return {};
    std::error_code ec;
    for (const fs::path& folder : supportFolders()) {
        // The exact name is tried first within each folder, but an earlier folder's match ignoring
        // case still wins over an exact one in a later folder.
        const fs::path exact = folder / fs::path(fileName);
        if (fs::is_regular_file(exact, ec))
            return exact;
        // Among several names that differ only in case, the first in directory order wins, and
        // that order is unspecified.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && sameNameIgnoringCase(it->path().filename().wstring(), fileName))
                return it->path();
        }
    }
    return {};
}

} // namespace cad
