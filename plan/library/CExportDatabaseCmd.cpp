/*
 * Asks for a target file, collects the library's files in three groups and merges them into one
 * archive. The file list is flat, so the group sizes alone tell where one group ends and the next
 * begins. The import hands the same BackupFolders list to the restore, so the order of folders and
 * groups has to stay the same on both sides.
 */
#include "plan/library/CExportDatabaseCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "common/base/CStringUtil.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const wchar_t* const kBackupExtension = L".bak";

// The symbol files directly in the folder, by name; the host keeps its
// drawings as ".dxf" files.
std::vector<std::wstring> SymbolFilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> files;
    // With an error code, a missing or unreadable folder yields an empty list instead of an
    // exception when it is opened.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(cad::fsPath(folder), error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".dxf")
            files.push_back(cad::fromFsPath(entry.path()));
    // Directory iteration has no specified order; sorting gives the same archive order for the
    // same files.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::wstring CExportDatabaseCmd::WithBackupExtension(const std::wstring& strPath)
{
    const std::wstring extension(kBackupExtension);
    // The length is tested first, as the subtraction would wrap around for a name shorter than the
    // extension. "data" becomes "data.bak", while "data.BAK" is returned unchanged.
    if (strPath.size() >= extension.size() &&
        CStringUtil::CompareNoCase(strPath.substr(strPath.size() - extension.size()), extension) == 0)
        return strPath;
    return strPath + extension;
}

std::vector<std::wstring> CExportDatabaseCmd::BackupFolders()
{
    // Position carries the meaning: ListBackupFiles takes the databases from the first folder and
    // the symbols from the other two, and the import names the first one in its failure message.
    return {CAppDirectoryUtility::GetDatabaseDirectory(), CAppDirectoryUtility::GetDeviceBlockDirectory(),
            CAppDirectoryUtility::GetBlockDirectory() + L"UserBlock/"};
}

void CExportDatabaseCmd::ListBackupFiles(std::vector<std::wstring>& files, std::vector<int>& groupSizes)
{
    const std::vector<std::wstring> folders = BackupFolders();
    // Assignment replaces whatever the caller's vectors held. The two databases are listed without
    // a look at the disk, unlike the symbols, which are found by scanning.
    files = {folders[0] + L"UserBlockLibrary.db", folders[0] + L"WeakCurrent.db"};
    groupSizes = {2};
    for (const std::wstring& folder : {folders[1], folders[2]}) {
        const std::vector<std::wstring> symbols = SymbolFilesIn(folder);
        files.insert(files.end(), symbols.begin(), symbols.end());
        // A folder without symbols still adds its 0, so there are three sizes in every case: three
        // device symbols and no user blocks give {2, 3, 0} with five paths.
        groupSizes.push_back(static_cast<int>(symbols.size()));
    }
}

void CExportDatabaseCmd::Execute()
{
    std::wstring path;
    if (!CSelectFileFolderUtil::GetSavePosition(L"数据库备份文件", L"bak", L"弱电软件数据资料备份文件", path))
        return;
    path = WithBackupExtension(path);
    std::vector<std::wstring> files;
    std::vector<int> groupSizes;
    ListBackupFiles(files, groupSizes);
    if (CFileUtil::MergeFiles(files, groupSizes, path)) {
        cad::printToCommandLine(L"\n数据库导出成功.");
        return;
    }
    // The archive is written whole or not at all.
    cad::print(L"\n数据库导出失败, 请检查当前用户是否有访问\"%s\"位置的权限.", path.c_str());
    CRefusalUtil::Report(L"the database was not exported to " + path +
                         L": a file of the library could not be read, or the archive not written");
}

void RunExportDatabase() { RunPlanCommand<CExportDatabaseCmd>(); }
