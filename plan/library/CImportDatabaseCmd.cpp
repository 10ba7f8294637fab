/*
 * Replaces the library's databases and symbol files with those of a chosen backup, then brings the
 * project database up to date. The order matters: the shared connection is released before the
 * files are replaced, and the upgrade runs only once the restore has succeeded. Both failure
 * outcomes return early, so the upgrade does not touch the existing database.
 */
#include "plan/library/CImportDatabaseCmd.h"

#include "plan/library/CBackupRestore.h"
#include "plan/library/CExportDatabaseCmd.h"
#include "plan/shell/PlanCommandEntry.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogTable.h"

#include "common/base/CDbConnection.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"

#include "host/platform/CommandLineOutput.h"
#include "host/ui/MessageBox.h"

void CImportDatabaseCmd::Execute()
{
    std::wstring path;
    if (!CSelectFileFolderUtil::SelectFileToOpen(L"数据库备份文件", L"bak", path))
        return;
    // The shared connection may hold the project database open while its
    // file is replaced.
    CDbConnection::Release();
    // The folders come from the export command, so each group goes back to where it was collected.
    switch (CBackupRestore::Restore(path, CExportDatabaseCmd::BackupFolders())) {
    case CBackupRestore::Outcome::notAnArchive:
        CRefusalUtil::Print(L"\n选择的bak文件不是本软件的数据库备份文件.",
                            L"the database was not imported: " + path + L" is no backup of this software");
        return;
    case CBackupRestore::Outcome::notWritten:
        cad::print(L"\n数据库导入失败, 请检查当前用户是否有访问\"%s\"位置的权限.",
                   CExportDatabaseCmd::BackupFolders().front().c_str());
        CRefusalUtil::Report(L"the database was not imported: the library folders could not be written, they stay "
                             L"as they were");
        return;
    case CBackupRestore::Outcome::restored:
        break;
    }
    // A restored backup may hold an older database, so the check runs after each successful
    // restore. Its three outcomes all lead on to the success line, because the files are already
    // in place by then.
    switch (CCatalogTable::AddDingECatalog(g_strDatabasePath)) {
    case CCatalogTable::Upgrade::upgraded:
        cad::MessageBox::show(L"已经将数据库文件升级到最新版本.");
        break;
    case CCatalogTable::Upgrade::failed:
        CRefusalUtil::Print(L"\n数据库文件未能升级到最新版本.",
                            L"the database imported was not upgraded to this version: " + g_strDatabasePath);
        break;
    case CCatalogTable::Upgrade::current:
        break;
    }
    cad::printToCommandLine(L"\n成功导入数据库.");
}

void RunImportDatabase() { RunPlanCommand<CImportDatabaseCmd>(); }
