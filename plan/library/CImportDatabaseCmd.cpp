#include "plan/library/CImportDatabaseCmd.h"

#include "plan/library/CBackupRestore.h"
#include "plan/library/CExportDatabaseCmd.h"
#include "plan/shell/PlanCommandEntry.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

#include "common/base/CDbConnection.h"
#include "common/base/CSelectFileFolderUtil.h"

#include "host/platform/CommandLineOutput.h"
#include "host/ui/MessageBox.h"

CImportDatabaseCmd::Upgrade CImportDatabaseCmd::UpgradeSchema(const std::wstring& databasePath)
{
    CSqliteDatabase database(databasePath);
    if (!database.Open())
        return Upgrade::failed;
    if (database.TableExist("DingECatalog"))
        return Upgrade::current;
    CSqliteTransaction transaction(database);
    CSqliteStatement(L"Create Table DingECatalog (DingECatalogID Integer Not Null Primary Key Autoincrement, "
                     L"[Number] varchar(50), [Name] varchar(50))",
                     &database)
        .ExecuteNonQuery();
    CSqliteStatement(L"CREATE UNIQUE INDEX idxDingECatalogNumber On DingECatalog ([Number])", &database)
        .ExecuteNonQuery();
    CSqliteStatement first(L"Insert Into DingECatalog ([Number], [Name]) Values (@Number, @Name)", &database);
    first.AddTextParameter(L"@Number", L"001");
    first.AddTextParameter(L"@Name", L"初始分类");
    first.ExecuteNonQuery();
    CSqliteStatement(L"Alter Table [DingE] Add Column DingECatalogID long", &database).ExecuteNonQuery();
    CSqliteStatement(L"Update DingE Set DingECatalogID = 1", &database).ExecuteNonQuery();
    return transaction.Commit() ? Upgrade::upgraded : Upgrade::failed;
}

void CImportDatabaseCmd::Execute()
{
    std::wstring path;
    if (!CSelectFileFolderUtil::SelectFileToOpen(L"数据库备份文件", L"bak", path))
        return;
    // The shared connection may hold the project database open while its
    // file is replaced.
    CDbConnection::Release();
    switch (CBackupRestore::Restore(path, CExportDatabaseCmd::BackupFolders())) {
    case CBackupRestore::Outcome::notAnArchive:
        cad::printToCommandLine(L"\n选择的bak文件不是本软件的数据库备份文件.");
        return;
    case CBackupRestore::Outcome::notWritten:
        cad::print(L"\n数据库导入失败, 请检查当前用户是否有访问\"%s\"位置的权限.",
                   CExportDatabaseCmd::BackupFolders().front().c_str());
        return;
    case CBackupRestore::Outcome::restored:
        break;
    }
    switch (UpgradeSchema(g_strDatabasePath)) {
    case Upgrade::upgraded:
        cad::MessageBox::show(L"已经将数据库文件升级到最新版本.");
        break;
    case Upgrade::failed:
        cad::printToCommandLine(L"\n数据库文件未能升级到最新版本.");
        break;
    case Upgrade::current:
        break;
    }
    cad::printToCommandLine(L"\n成功导入数据库.");
}

void RunImportDatabase() { RunPlanCommand<CImportDatabaseCmd>(); }
