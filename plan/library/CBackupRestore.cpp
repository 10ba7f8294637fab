#include "plan/library/CBackupRestore.h"

#include "common/base/CFileUtil.h"

#include "host/platform/Path.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder the target's files are unpacked into first, beside it.
fs::path StagingFolderOf(const std::wstring& folder)
{
    fs::path target = cad::fsPath(folder);
    if (!target.has_filename())
        target = target.parent_path();
    return target.parent_path() / (target.filename().native() + ".restoring");
}

bool MakeEmptyFolder(const fs::path& folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    return fs::create_directories(folder, error) && !error;
}

void RemoveFolders(const std::vector<fs::path>& folders)
{
    std::error_code error;
    for (const auto& folder : folders)
        fs::remove_all(folder, error);
}

// The archive's files fit the folders: what the unpacking checks before it
// writes, so a refusal tells a damaged archive from a failed write.
bool IsArchiveFor(const std::wstring& archivePath, size_t folderCount)
{
    std::vector<std::wstring> names;
    std::vector<int> groupSizes;
    return CFileUtil::ReadArchiveDirectory(archivePath, names, groupSizes) && groupSizes.size() <= folderCount;
}

// The target's own files go, the staged files move in; renames within one
// file system need no room on the disk.
void SwapIn(const fs::path& staged, const fs::path& target)
{
    std::error_code error;
    fs::create_directories(target, error);
    for (const auto& entry : fs::directory_iterator(target, error))
        if (!entry.is_directory(error))
            fs::remove(entry.path(), error);
    for (const auto& entry : fs::directory_iterator(staged, error))
        fs::rename(entry.path(), target / entry.path().filename(), error);
    fs::remove_all(staged, error);
}

} // namespace

CBackupRestore::Outcome CBackupRestore::Restore(const std::wstring& archivePath,
                                                const std::vector<std::wstring>& folders)
{
    std::vector<fs::path> staging;
    std::vector<std::wstring> stagingNames;
    bool prepared = true;
    for (const auto& folder : folders) {
        staging.push_back(StagingFolderOf(folder));
        stagingNames.push_back(cad::fromFsPath(staging.back()));
        prepared = MakeEmptyFolder(staging.back()) && prepared;
    }
    std::vector<std::wstring> names;
    std::vector<int> groupSizes;
    if (!prepared || !CFileUtil::UnMergeFiles(archivePath, stagingNames, names, groupSizes)) {
        RemoveFolders(staging);
        return prepared && !IsArchiveFor(archivePath, folders.size()) ? Outcome::notAnArchive : Outcome::notWritten;
    }
    for (size_t i = 0; i < folders.size(); ++i)
        SwapIn(staging[i], cad::fsPath(folders[i]));
    return Outcome::restored;
}
