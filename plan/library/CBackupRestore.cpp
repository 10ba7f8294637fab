#include "plan/library/CBackupRestore.h"

#include "common/base/CFileUtil.h"

#include "host/platform/Path.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void (*g_stepObserver)() = nullptr;

void StepDone()
{
    if (g_stepObserver)
        g_stepObserver();
}

// A target folder (links followed, so that the folders beside it lie on its
// file system) and the folders its restore puts beside it.
struct SwapFolders {
    fs::path target;
    fs::path staged;
    fs::path replaced;
};

fs::path Beside(const fs::path& folder, const char* suffix)
{
    return folder.parent_path() / (folder.filename().native() + suffix);
}

std::vector<SwapFolders> SwapFoldersOf(const std::vector<std::wstring>& folders)
{
    std::vector<SwapFolders> swaps;
    for (const auto& folder : folders) {
        fs::path target = cad::fsPath(folder);
        if (!target.has_filename())
            target = target.parent_path();
        std::error_code error;
        fs::path real = fs::weakly_canonical(target, error);
        if (!error)
            target = std::move(real);
        swaps.push_back({target, Beside(target, ".restoring"), Beside(target, ".replaced")});
    }
    return swaps;
}

// Its presence says that every staged folder is complete.
fs::path MarkerOf(const std::vector<SwapFolders>& swaps)
{
    return Beside(swaps.front().target, ".swapping");
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// An empty folder beside the target, with the target's permissions.
bool MakeStagingFolder(const SwapFolders& swap)
{
    std::error_code error;
    fs::remove_all(swap.staged, error);
    if (!fs::create_directories(swap.staged, error) || error)
        return false;
    const fs::file_status target = fs::status(swap.target, error);
    if (fs::is_directory(target))
        fs::permissions(swap.staged, target.permissions(), error);
    return true;
}

void RemoveStagingFolders(const std::vector<SwapFolders>& swaps)
{
    std::error_code error;
    for (const auto& swap : swaps)
        fs::remove_all(swap.staged, error);
}

// The marker says that the staged folders are complete; created afresh,
// never through a link planted under its name.
bool WriteMarker(const fs::path& marker)
{
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

// The old folder's sub-folders join the new one; a restored file of the
// same name gives way to a sub-folder, which is never lost.
bool MoveSubFolders(const SwapFolders& swap)
{
    std::error_code error;
    std::vector<fs::path> subFolders;
    for (const auto& entry : fs::directory_iterator(swap.replaced, error))
        if (entry.is_directory(error))
            subFolders.push_back(entry.path());
    if (error)
        return false;
    for (const auto& subFolder : subFolders) {
        const fs::path moved = swap.target / subFolder.filename();
        if (Exists(moved) && !fs::is_directory(fs::symlink_status(moved, error)))
            fs::remove(moved, error);
        fs::rename(subFolder, moved, error);
        if (error)
            return false;
        StepDone();
    }
    return true;
}

// Each step is taken only where the folders show it not yet taken, so a
// swap killed anywhere is finished by running this again.
bool FinishSwap(const SwapFolders& swap)
{
    std::error_code error;
    if (Exists(swap.staged)) {
        if (Exists(swap.target) && !Exists(swap.replaced)) {
            fs::rename(swap.target, swap.replaced, error);
            if (error)
                return false;
            StepDone();
        }
        fs::rename(swap.staged, swap.target, error);
        if (error)
            return false;
        StepDone();
    }
    if (!Exists(swap.replaced))
        return true;
    if (!MoveSubFolders(swap))
        return false;
    fs::remove_all(swap.replaced, error);
    if (error)
        return false;
    StepDone();
    return true;
}

bool FinishSwaps(const std::vector<SwapFolders>& swaps)
{
    bool finished = true;
    for (const auto& swap : swaps)
        finished = FinishSwap(swap) && finished;
    std::error_code error;
    if (finished && fs::remove(MarkerOf(swaps), error))
        StepDone();
    return finished && !error;
}

// The archive's files fit the folders: what the unpacking checks before it
// writes, so a refusal tells a damaged archive from a failed write.
bool IsArchiveFor(const std::wstring& archivePath, size_t folderCount)
{
    std::vector<std::wstring> names;
    std::vector<int> groupSizes;
    return CFileUtil::ReadArchiveDirectory(archivePath, names, groupSizes) && groupSizes.size() <= folderCount;
}

} // namespace

void CBackupRestore::SetStepObserver(void (*observer)())
{
    g_stepObserver = observer;
}

void CBackupRestore::Recover(const std::vector<std::wstring>& folders)
{
    if (folders.empty())
        return;
    const std::vector<SwapFolders> swaps = SwapFoldersOf(folders);
    if (Exists(MarkerOf(swaps)))
        FinishSwaps(swaps);
    else
        RemoveStagingFolders(swaps);
}

CBackupRestore::Outcome CBackupRestore::Restore(const std::wstring& archivePath,
                                                const std::vector<std::wstring>& folders)
{
    if (folders.empty())
        return IsArchiveFor(archivePath, 0) ? Outcome::restored : Outcome::notAnArchive;
    Recover(folders);
    const std::vector<SwapFolders> swaps = SwapFoldersOf(folders);
    std::vector<std::wstring> stagingNames;
    bool prepared = true;
    for (const auto& swap : swaps) {
        prepared = MakeStagingFolder(swap) && prepared;
        stagingNames.push_back(cad::fromFsPath(swap.staged));
    }
    StepDone();
    std::vector<std::wstring> names;
    std::vector<int> groupSizes;
    if (!prepared || !CFileUtil::UnMergeFiles(archivePath, stagingNames, names, groupSizes)) {
        RemoveStagingFolders(swaps);
        return prepared && !IsArchiveFor(archivePath, folders.size()) ? Outcome::notAnArchive : Outcome::notWritten;
    }
    StepDone();
    if (!WriteMarker(MarkerOf(swaps))) {
        RemoveStagingFolders(swaps);
        return Outcome::notWritten;
    }
    StepDone();
    // Past the marker the new folders are the library: a swap that stops
    // half way is finished by the next start.
    return FinishSwaps(swaps) ? Outcome::restored : Outcome::notWritten;
}
