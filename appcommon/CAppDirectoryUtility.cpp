/*
 * Builds the application's folder and file paths as text and runs file and folder operations
 * through CShellFileOperation. Most path getters extend the module's application folder, deeper
 * ones building on shallower ones, so changing a base folder moves what lies below it. File
 * operations first pass a check that turns folders away, folder operations a step that frees the
 * current folder; both then reach one dispatcher. The class keeps no state, yet some calls change
 * the process's current folder or the last error, which other code shares.
 */
#include "appcommon/CAppDirectoryUtility.h"

#include "appcommon/CShellFileOperation.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CFileUtil.h"
#include "common/drawing/CDocumentUtil.h"

#include "host/platform/FileAttributes.h"
#include "host/platform/LastError.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"
#include "host/ui/Image.h"
#include "host/ui/Window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

constexpr const wchar_t* kSettingsFileName = L"OstrelWeakCurrent.ini";
constexpr const wchar_t* kFrameIconFileName = L"tarvolendix.ico";
constexpr const wchar_t* kFasPortConfigFileName = L"FAS模块端口配置.dat";
// The last error of a file operation given a folder.
constexpr std::uint32_t kFolderGivenAsFile = 0x10000000;
constexpr int kFrameIconSize = 16;

enum class FolderShellAction { copy, remove, rename, move };

std::wstring ModuleAppFolder()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance());
}

unsigned ConfirmationFlags(bool silent)
{
    // Silent answers both kinds of shell question in advance, the confirmations and the making of
    // missing folders. Zero leaves them to the user.
    return silent ? CShellFileOperation::kNoConfirmation | CShellFileOperation::kNoConfirmMkdir : 0;
}

bool RunShellAction(FolderShellAction action, unsigned flags, const std::wstring& source, const std::wstring& destination)
{
    CShellFileOperation operation(flags);
    switch (action) {
    case FolderShellAction::copy:
        return operation.Copy(source, destination);
    // A removal has no target, so the destination, empty from both callers, is not looked at.
    case FolderShellAction::remove:
        return operation.Delete(source);
    case FolderShellAction::rename:
        return operation.Rename(source, destination);
    case FolderShellAction::move:
        return operation.Move(source, destination);
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return false;
}

bool RunFileAction(FolderShellAction action, const std::wstring& source, const std::wstring& destination, bool silent)
{
    // Kind 1 means that every match is a folder. A mixed wildcard result (kind 2) and no match at
    // all (kind 0) both go on to the shell operation, with kFilesOnly set.
    if (CAppDirectoryUtility::GetPathKind(source) == 1) {
        cad::setLastError(kFolderGivenAsFile);
        return false;
    }
    return RunShellAction(action, CShellFileOperation::kFilesOnly | ConfirmationFlags(silent), source, destination);
}

bool IsRootFolderText(const std::wstring& folder)
{
    return folder == L"/" || CAppDirectoryUtility::IsDriveRoot(folder) != 0;
}

// A folder about to go must not hold the process's current folder, which is
// also where the host finds its resources; only then does the current
// folder move, to the parent of what goes.
void MoveCurrentFolderOutOf(const std::wstring& source)
{
    std::error_code ec;
    // The canonical form resolves links and dots, so both sides of the comparison below are
    // spelled alike. When the current folder cannot be resolved, nothing is moved.
    const fs::path current = fs::canonical(cad::fsPath(cad::currentDirectory()), ec);
    if (ec)
        return;
    for (const fs::path& item : CShellFileOperation::Matches(source)) {
        // A link that goes takes nothing of where it points with it.
        const fs::path absolute = fs::absolute(item, ec);
        // Resolving only the parent keeps a link's own name as the last component. An item whose
        // parent cannot be resolved is skipped.
        const fs::path folder = fs::canonical(absolute.parent_path(), ec) / absolute.filename();
        if (ec)
            continue;
        // The paths are compared component by component; reaching the end of folder means that the
        // current folder is that folder or lies below it. With folder /a/b, the current folder
        // /a/b/c matches but /a/bc does not, though a plain text prefix test would accept it.
        if (std::mismatch(folder.begin(), folder.end(), current.begin(), current.end()).first == folder.end()) {
            cad::setCurrentDirectory(cad::fromFsPath(folder.parent_path()));
            return;
        }
    }
}

bool RunFolderAction(FolderShellAction action, const std::wstring& source, const std::wstring& destination, bool silent)
{
    // A copy leaves its source in place, so the current folder can stay. For the other actions
    // this step must come before the shell action, and it is not undone when that action fails.
    if (action != FolderShellAction::copy)
        MoveCurrentFolderOutOf(source);
    return RunShellAction(action, ConfirmationFlags(silent), source, destination);
}

} // namespace

CAppDirectoryUtility::~CAppDirectoryUtility() = default;

std::wstring CAppDirectoryUtility::GetDatabaseDirectory()
{
    return ModuleAppFolder() + L"/Database/";
}

std::wstring CAppDirectoryUtility::GetCableInfoDatabasePath()
{
    return GetDatabaseDirectory() + L"CableInfo.mdb";
}

std::wstring CAppDirectoryUtility::GetConfigDirectory()
{
    return ModuleAppFolder() + L"/Config/";
}

std::wstring CAppDirectoryUtility::GetBlockDirectory()
{
    return ModuleAppFolder() + L"/Block/";
}

std::wstring CAppDirectoryUtility::GetLeadSymbolDirectory()
{
    return GetBlockDirectory() + L"LeadSymbol/";
}

std::wstring CAppDirectoryUtility::GetShaftDirectory()
{
    return GetBlockDirectory() + L"Shaft/";
}

std::wstring CAppDirectoryUtility::GetDeviceBlockDirectory()
{
    return GetBlockDirectory() + L"Device/";
}

std::wstring CAppDirectoryUtility::GetOtherBlockDirectory()
{
    return GetBlockDirectory() + L"Other/";
}

std::wstring CAppDirectoryUtility::GetTemplateDirectory()
{
    return ModuleAppFolder() + L"/Template/";
}

std::wstring CAppDirectoryUtility::GetExcelTemplatePath()
{
    return GetTemplateDirectory() + L"mytemplate.xlt";
}

std::wstring CAppDirectoryUtility::GetOutputDirectory()
{
    const std::wstring folder = ModuleAppFolder() + L"/Output";
    std::error_code ec;
    // The result of CreateFolder is not looked at, so the path is returned even when the folder
    // could not be made.
    if (!fs::exists(cad::fsPath(folder), ec))
        CreateFolder(folder);
    return folder + L"/";
}

std::wstring CAppDirectoryUtility::GetIniFilePath()
{
    return ModuleAppFolder() + L"/" + kSettingsFileName;
}

bool CAppDirectoryUtility::GetFasMkPortConfigPath(std::wstring& path)
{
    std::wstring folder, name;
    // An empty folder part has to stop here, because joining it with "/" would give a path in the
    // root folder.
    if (!CFileUtil::GetFilePathAndName(CDocumentUtil::GetCurFileName(), folder, name) || folder.empty())
        return false;
    path = folder + L"/" + kFasPortConfigFileName;
    return true;
}

void CAppDirectoryUtility::SetFrameIcon(cad::Window* window)
{
    std::optional<cad::Image> icon =
        cad::Image::load(cad::fsPath(ModuleAppFolder() + L"/" + kFrameIconFileName), kFrameIconSize);
    // The icon is handed over by move. A null window is accepted here, while SetWindowIcon takes a
    // reference and so passes a real one.
    if (window && icon)
        window->setSmallIcon(std::move(icon));
}

void CAppDirectoryUtility::SetWindowIcon(cad::Window& window)
{
    SetFrameIcon(&window);
}

bool CAppDirectoryUtility::CopyFileTo(const std::wstring& source, const std::wstring& destination, bool silent)
{
    return RunFileAction(FolderShellAction::copy, source, destination, silent);
}

bool CAppDirectoryUtility::DeleteFileItem(const std::wstring& path, bool silent)
{
    return RunFileAction(FolderShellAction::remove, path, std::wstring(), silent);
}

bool CAppDirectoryUtility::RenameFileItem(const std::wstring& source, const std::wstring& destination, bool silent)
{
    return RunFileAction(FolderShellAction::rename, source, destination, silent);
}

bool CAppDirectoryUtility::CopyFolder(const std::wstring& source, const std::wstring& destination, bool silent)
{
    return RunFolderAction(FolderShellAction::copy, source, destination, silent);
}

bool CAppDirectoryUtility::DeleteFolder(const std::wstring& path, bool silent)
{
    return RunFolderAction(FolderShellAction::remove, path, std::wstring(), silent);
}

bool CAppDirectoryUtility::MoveFolder(const std::wstring& source, const std::wstring& destination, bool silent)
{
    return RunFolderAction(FolderShellAction::move, source, destination, silent);
}

bool CAppDirectoryUtility::RenameFolder(const std::wstring& source, const std::wstring& destination, bool silent)
{
    return RunFolderAction(FolderShellAction::rename, source, destination, silent);
}

bool CAppDirectoryUtility::CreateFolder(const std::wstring& path)
{
    std::error_code ec;
    // create_directory gives false for a folder that already exists as well as for a missing
    // parent, so false alone does not mean that the folder is absent.
    return fs::create_directory(cad::fsPath(path), ec);
}

bool CAppDirectoryUtility::RemoveFolder(const std::wstring& path)
{
    const fs::path folder = cad::fsPath(path);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a folder is refused like a plain file;
    // fs::remove alone would delete either. The removal then fails on a folder that still has
    // entries.
    return fs::is_directory(fs::symlink_status(folder, ec)) && fs::remove(folder, ec);
}

bool CAppDirectoryUtility::SetAttributes(const std::wstring& path, std::uint32_t attributes)
{
    return cad::setFileAttributes(path, attributes);
}

std::uint32_t CAppDirectoryUtility::GetAttributes(const std::wstring& path)
{
    return cad::fileAttributes(path);
}

int CAppDirectoryUtility::GetPathKind(const std::wstring& path)
{
    const std::vector<fs::path> matches = CShellFileOperation::Matches(path);
    // This test must come before all_of, which is true for an empty list and would report 1.
    if (matches.empty())
        return 0;
    const auto isFolder = [](const fs::path& item) {
        std::error_code ec;
        // is_directory follows links, so a link to a folder counts as a folder. An item that
        // cannot be examined counts as something else.
        return fs::is_directory(item, ec);
    };
    return std::all_of(matches.begin(), matches.end(), isFolder) ? 1 : 2;
}

bool CAppDirectoryUtility::StepUpCurrentFolder(std::wstring* folder)
{
    const std::wstring current = cad::currentDirectory();
    if (IsRootFolderText(current))
        return false;
    const size_t cut = current.find_last_of(L"\\/");
    // "/a/b" is cut to "/a". For "/a" the cut is at 0, and "/" is given instead of an empty text.
    // A text without a separator is its own parent.
    const std::wstring parent = cut == std::wstring::npos ? current : cut == 0 ? L"/" : current.substr(0, cut);
    if (folder)
        *folder = parent;
    // The parent has already been handed out when this test fails: from "/a" the caller receives
    // "/" and false, and the current folder stays.
    return !IsRootFolderText(parent) && cad::setCurrentDirectory(parent);
}

bool CAppDirectoryUtility::IsInsideFolder(const std::wstring& folder, const std::wstring& path)
{
    // The two extra characters are the separator and at least one character of a name, and the
    // length test also keeps the index below in range. For "/a", the path "/a/b" is inside, "/a/"
    // and "/ab/c" are not. The folder must come without a closing separator, or the separator is
    // looked for one place too far on.
    return path.size() >= folder.size() + 2 &&
           cad::equalsNoCase(std::wstring_view(path).substr(0, folder.size()), folder) &&
           (path[folder.size()] == L'/' || path[folder.size()] == L'\\');
}

wchar_t CAppDirectoryUtility::IsDriveRoot(const std::wstring& path)
{
    // The length is tested before any character is read, so short texts are not indexed past their
    // end. "C:" and "C:\" have the shape; "C:/" has not.
    const bool shape = (path.size() == 2 || (path.size() == 3 && path[2] == L'\\')) && path[1] == L':';
    const wchar_t letter = shape ? path[0] : 0;
    return (letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z') ? letter : 0;
}

bool CAppDirectoryUtility::ClearReadOnly(const std::wstring& path)
{
    const std::uint32_t attributes = GetAttributes(path);
    // Nothing is written when the bit is already clear. Otherwise only that bit is dropped and the
    // other attributes go back as they were read.
    return !(attributes & cad::FileAttribute::readOnly) ||
           SetAttributes(path, attributes & ~cad::FileAttribute::readOnly);
}
