/*
 * Builds an ordered list of existing support folders and looks bare file names up in it, the first
 * folder with a match winning. The list is built afresh for each lookup and nothing is cached, so
 * a changed environment variable or a newly made folder counts from the next call. A name that
 * carries a folder bypasses the list. Failures along the way end as empty strings or skipped
 * folders.
 */
#include "host/graphics/SupportPath.h"

#include "host/platform/CodePage.h"
#include "host/platform/ModuleInfo.h"
#include "host/platform/Path.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace cad {

namespace {

// Splits at the last '/' only: "/opt/app/host" gives "/opt/app", and a name without a slash gives
// an empty string.
std::wstring parentFolder(const std::wstring& file)
{
    const auto slash = file.find_last_of(L'/');
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}

std::wstring programFileName()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::wstring() : fromFsPath(exe);
}

// Keeps the first occurrence, so the earlier source decides a folder's rank. Duplicates are found
// by comparing the text of the paths.
void addFolder(std::vector<std::wstring>& folders, const std::wstring& folder)
{
    if (folder.empty() || std::find(folders.begin(), folders.end(), folder) != folders.end())
        return;
    std::error_code ec;
    if (std::filesystem::is_directory(fsPath(folder), ec))
        folders.push_back(folder);
}

void addEnvironmentList(std::vector<std::wstring>& folders, const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return;
    const std::wstring list = fromUtf8(value);
    std::size_t start = 0;
    // The <= lets a list that ends in a separator yield one last empty piece: "/a:/b;" is cut at
    // 0, 3 and 6, and addFolder drops the empty piece.
    while (start <= list.size()) {
        const auto end = list.find_first_of(L":;", start);
        addFolder(folders, list.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
}

} // namespace

std::vector<std::wstring> supportFolders()
{
    std::vector<std::wstring> folders;
    addEnvironmentList(folders, "CADHOST_SUPPORT");
    if (const std::wstring exe = programFileName(); !exe.empty())
        addFolder(folders, parentFolder(exe) + L"/Support");
    // The address of a function in this library stands for the library itself, whose folder can
    // differ from the program's.
    addFolder(folders, parentFolder(moduleFileName(reinterpret_cast<const void*>(&supportFolders))) + L"/Support");
    if (const char* source = std::getenv("WCS_SOURCE_DIR"))
        addFolder(folders, fromUtf8(source) + L"/resources/Support");
    return folders;
}

std::wstring findSupportFile(const std::wstring& fileName)
{
    if (fileName.empty())
        return std::wstring();
    if (fileName.find_first_of(L"/\\") != std::wstring::npos) {
        const std::wstring resolved = resolvePath(fileName);
        return pathExists(resolved) ? resolved : std::wstring();
    }
    for (const std::wstring& folder : supportFolders()) {
        const std::wstring resolved = resolvePath(folder + L"/" + fileName);
        std::error_code ec;
        // Asking for a regular file keeps a folder of the same name from ending the search; with
        // ec a failed check counts as not found instead of throwing.
        if (std::filesystem::is_regular_file(fsPath(resolved), ec))
            return resolved;
    }
    return std::wstring();
}

} // namespace cad
