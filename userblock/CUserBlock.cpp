#include "userblock/CUserBlock.h"

#include "userblock/UserBlockGlobals.h"

#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

CUserBlock::~CUserBlock() = default;

std::int32_t CUserBlock::Insert() const
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    if (!database.Open())
        return 0;
    CSqliteTransaction transaction(database);
    std::int32_t id = 0;
    {
        CSqliteStatement statement(L"Insert Into UserBlock ([Name], [UserBlockCatalogID]) Values (@Name, @CatalogId)",
                                   &database);
        statement.AddTextParameter(L"@Name", Name);
        statement.AddIntParameter(L"@CatalogId", UserBlockCatalogID);
        id = statement.ExecuteInsert();
    }
    return transaction.Commit() ? id : 0;
}

bool CUserBlock::Update() const
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    if (!database.Open())
        return false;
    CSqliteTransaction transaction(database);
    int changed = 0;
    {
        CSqliteStatement statement(
            L"Update UserBlock Set [Name] = @Name, [UserBlockCatalogID] = @CatalogId Where [UserBlockID] = @Id",
            &database);
        statement.AddTextParameter(L"@Name", Name);
        statement.AddIntParameter(L"@CatalogId", UserBlockCatalogID);
        statement.AddIntParameter(L"@Id", UserBlockID);
        changed = statement.ExecuteNonQuery();
    }
    return transaction.Commit() && changed > 0;
}

std::wstring CUserBlock::DefinitionName() const { return Name + L"_" + std::to_wstring(UserBlockID); }
