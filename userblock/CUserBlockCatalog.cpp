#include "userblock/CUserBlockCatalog.h"

#include "userblock/UserBlockGlobals.h"

#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

CUserBlockCatalog::~CUserBlockCatalog() = default;

std::int32_t CUserBlockCatalog::Insert() const
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(L"Insert Into UserBlockCatalog (Name, [Number]) Values (@Name, @Number)", &database);
    statement.AddTextParameter(L"@Name", Name);
    statement.AddTextParameter(L"@Number", Number);
    return statement.ExecuteInsert();
}

bool CUserBlockCatalog::Update() const
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(
        L"Update UserBlockCatalog Set Name = @Name, [Number] = @Number Where UserBlockCatalogID = @UserBlockCatalogId",
        &database);
    statement.AddTextParameter(L"@Name", Name);
    statement.AddTextParameter(L"@Number", Number);
    statement.AddIntParameter(L"@UserBlockCatalogId", UserBlockCatalogID);
    return statement.ExecuteNonQuery() > 0;
}
