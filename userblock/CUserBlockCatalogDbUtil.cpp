#include "userblock/CUserBlockCatalogDbUtil.h"

#include "userblock/UserBlockGlobals.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "host/platform/Format.h"

namespace {

constexpr const wchar_t* kUserBlockCatalogTable = L"UserBlockCatalog";

bool ReadCatalogRow(CSqliteDataReader& reader, CUserBlockCatalog& catalog)
{
    if (!reader.Read())
        return false;
    catalog.UserBlockCatalogID = reader[L"UserBlockCatalogId"].ToLong();
    catalog.Number = reader[L"Number"].ToString();
    catalog.Name = reader[L"Name"].ToString();
    return true;
}

} // namespace

CUserBlockCatalogDbUtil::~CUserBlockCatalogDbUtil() = default;

bool CUserBlockCatalogDbUtil::GetCatalogById(int id, CUserBlockCatalog& catalog)
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(L"Select * From UserBlockCatalog Where UserBlockCatalogID = @UserBlockCatalogID",
                               &database);
    statement.AddIntParameter(L"@UserBlockCatalogID", id);
    return ReadCatalogRow(statement.ExecuteReader(), catalog);
}

bool CUserBlockCatalogDbUtil::GetCatalogByNumber(const std::wstring& number, CUserBlockCatalog& catalog)
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(L"Select * From UserBlockCatalog Where [Number] = @Number", &database);
    statement.AddTextParameter(L"@Number", number);
    return ReadCatalogRow(statement.ExecuteReader(), catalog);
}

int CUserBlockCatalogDbUtil::GetSameNameCount(const std::wstring& number, const std::wstring& name)
{
    return CCatalogDbUtil::GetSameNameCount(g_strUserBlockDbPath, kUserBlockCatalogTable, number, name);
}

int CUserBlockCatalogDbUtil::GetMaxChildNumber(const std::wstring& parentNumber)
{
    return CCatalogDbUtil::GetMaxChildNumber(g_strUserBlockDbPath, kUserBlockCatalogTable, parentNumber);
}

std::wstring CUserBlockCatalogDbUtil::GetCatalogNumber(int id)
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(
        L"Select [Number] From UserBlockCatalog Where [UserBlockCatalogID] = @UserBlockCatalogId", &database);
    statement.AddIntParameter(L"@UserBlockCatalogId", id);
    return statement.ExecuteScalarString();
}

bool CUserBlockCatalogDbUtil::NextChildNumber(int parentId, std::wstring& number)
{
    const std::wstring parentNumber = parentId > 0 ? GetCatalogNumber(parentId) : std::wstring();
    const int greatest = GetMaxChildNumber(parentNumber);
    if (greatest >= kMaxChildren)
        return false;
    number = parentNumber + cad::format(L"%03d", greatest + 1);
    return true;
}

bool CUserBlockCatalogDbUtil::DeleteCatalog(int id)
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(L"Delete From UserBlockCatalog Where UserBlockCatalogID = @UserBlockCatalogId",
                               &database);
    statement.AddIntParameter(L"@UserBlockCatalogId", id);
    return statement.ExecuteNonQuery() > 0;
}

void CUserBlockCatalogDbUtil::ReadCatalogs(std::vector<CUserBlockCatalog>& catalogs)
{
    catalogs.clear();
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(L"Select * From UserBlockCatalog Order By [Number]", &database);
    CSqliteDataReader& reader = statement.ExecuteReader();
    for (CUserBlockCatalog catalog; ReadCatalogRow(reader, catalog);)
        catalogs.push_back(catalog);
}

void CUserBlockCatalogDbUtil::FillCatalogTree(cad::TreeView& tree)
{
    std::vector<CUserBlockCatalog> catalogs;
    ReadCatalogs(catalogs);
    std::vector<CCatalogNode> nodes;
    nodes.reserve(catalogs.size());
    for (const CUserBlockCatalog& catalog : catalogs)
        nodes.push_back({catalog.UserBlockCatalogID, catalog.Number, catalog.Name});
    CCatalogDbUtil::FillCatalogTree(&tree, nodes);
}
