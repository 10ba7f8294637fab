#pragma once

#include "plan/library/CBackupRestore.h"

#include "common/base/CFileUtil.h"

#include "host/platform/Path.h"
#include "host/ui/UiDriver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// What the restore of a backup archive must hold for any bytes, shared by
// the fuzz target and the test that replays the inputs it found: an archive
// that is refused leaves the three folders and everything beside them as
// they were; a restored one leaves exactly the archive's files in the
// folders (sub-folders kept) and nothing anywhere else.
namespace backupfuzz {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;

inline std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every folder and file below the root, files with their bytes.
inline Tree treeOf(const fs::path& root)
{
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[fs::relative(entry.path(), root).string()] = entry.is_regular_file() ? fileBytes(entry.path()) : "/";
    return tree;
}

// A file that one of the archive's names put into one of the folders.
inline bool isRestoredFile(const std::string& path, const std::vector<std::wstring>& names,
                           const std::vector<std::string>& folders)
{
    for (const auto& name : names)
        for (const auto& folder : folders)
            if (path == folder + "/" + cad::fsPath(name).string())
                return true;
    return false;
}

inline std::string backupArchiveFault(std::string_view bytes)
{
    const fs::path root = fs::temp_directory_path() / ("backup-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const std::vector<std::string> folders{"Database", "Block/Device", "Block/UserBlock"};
    for (const auto& folder : folders)
        fs::create_directories(root / folder / "sub");
    std::ofstream(root / "Database" / "WeakCurrent.db", std::ios::binary) << "old database";
    std::ofstream(root / "Block" / "Device" / "1.dxf", std::ios::binary) << "old symbol";
    std::ofstream(root / "archive.bak", std::ios::binary) << bytes;
    std::vector<std::wstring> targets;
    for (const auto& folder : folders)
        targets.push_back(cad::fromFsPath(root / folder) + L"/");

    const Tree before = treeOf(root);
    const auto outcome = CBackupRestore::Restore(cad::fromFsPath(root / "archive.bak"), targets);
    const Tree after = treeOf(root);
    std::string fault;
    std::vector<std::wstring> names;
    std::vector<int> groupSizes;
    if (outcome != CBackupRestore::Outcome::restored) {
        if (after != before)
            fault = "a refused archive changed the files";
    } else if (!CFileUtil::ReadArchiveDirectory(cad::fromFsPath(root / "archive.bak"), names, groupSizes)) {
        fault = "a restored archive is no sound archive";
    } else {
        std::set<std::string> expected{"archive.bak", "Block"};
        for (const auto& folder : folders)
            expected.insert({folder, folder + "/sub"});
        std::uint64_t restoredBytes = 0;
        for (const auto& [path, content] : after) {
            const bool restored = content != "/" && isRestoredFile(path, names, folders);
            if (!restored && !expected.count(path))
                fault = "a file outside the archive's names: " + path;
            if (restored)
                restoredBytes += content.size();
        }
        if (fault.empty() && restoredBytes > bytes.size())
            fault = "the restored files hold more than the archive";
    }
    std::error_code error;
    fs::remove_all(root, error);
    cad::UiDriver::current().clearTranscript();
    return fault;
}

} // namespace backupfuzz
