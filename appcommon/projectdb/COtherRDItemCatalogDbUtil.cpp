#include "appcommon/projectdb/COtherRDItemCatalogDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

namespace {

constexpr const wchar_t* kOtherRDItemCatalogTable = L"OtherRDItemCatalog";

COtherRDItemCatalog ReadOtherCatalogRow(const CSqliteDataReader& reader)
{
    COtherRDItemCatalog catalog;
    catalog.OtherRDItemCatalogID = reader[L"OtherRDItemCatalogID"].ToLong();
    catalog.Name = reader[L"Name"].ToString();
    catalog.Number = reader[L"Number"].ToString();
    return catalog;
}

// Fills out from the first row of the query; false, out untouched, without
// one.
bool ReadFirstOtherCatalog(CSqliteStatement& statement, COtherRDItemCatalog& out)
{
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    out = ReadOtherCatalogRow(reader);
    return true;
}

} // namespace

COtherRDItemCatalogDbUtil::~COtherRDItemCatalogDbUtil() = default;

void COtherRDItemCatalogDbUtil::GetAllCatalogs(std::vector<COtherRDItemCatalog>& out)
{
    out.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From otherRDItemCatalog  Order by [Number]", &database);
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read())
        out.push_back(ReadOtherCatalogRow(reader));
}

bool COtherRDItemCatalogDbUtil::GetCatalogById(int id, COtherRDItemCatalog& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(
        L"Select * From OtherRDItemCatalog Where OtherRDItemCatalogId = @OtherRDItemCatalogId", &database);
    statement.AddIntParameter(L"@OtherRDItemCatalogId", id);
    return ReadFirstOtherCatalog(statement, out);
}

bool COtherRDItemCatalogDbUtil::GetCatalogByNumber(const wchar_t* number, COtherRDItemCatalog& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From OtherRDItemCatalog Where [Number] = @Number", &database);
    statement.AddTextParameter(L"@Number", number ? number : L"");
    return ReadFirstOtherCatalog(statement, out);
}

int COtherRDItemCatalogDbUtil::InsertCatalog(const COtherRDItemCatalog& catalog)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Insert Into OtherRDItemCatalog(Name, [Number]) Values (@Name, @Number)", &database);
    statement.AddTextParameter(L"@Name", catalog.Name);
    statement.AddTextParameter(L"@Number", catalog.Number);
    return statement.ExecuteInsert();
}

bool COtherRDItemCatalogDbUtil::UpdateCatalog(const COtherRDItemCatalog& catalog)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update OtherRDItemCatalog Set Name = @name, [Number] = @Number Where "
                               L"OtherRDItemCatalogId = @otherRDItemCatalogId",
                               &database);
    statement.AddTextParameter(L"@name", catalog.Name);
    statement.AddTextParameter(L"@Number", catalog.Number);
    statement.AddIntParameter(L"@otherRDItemCatalogId", catalog.OtherRDItemCatalogID);
    return statement.ExecuteNonQuery() > 0;
}

bool COtherRDItemCatalogDbUtil::DeleteCatalog(int id)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(
        L"Delete From OtherRDItemCatalog Where OtherRDItemCatalogId = @otherRDItemCatalogId", &database);
    statement.AddIntParameter(L"@otherRDItemCatalogId", id);
    return statement.ExecuteNonQuery() > 0;
}

bool COtherRDItemCatalogDbUtil::HasItems(int catalogId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select Count(1) From OtherRDItem Where OtherRDItemCatalogId = @OtherRDItemCatalogId",
                               &database);
    statement.AddIntParameter(L"@OtherRDItemCatalogId", catalogId);
    return statement.ExecuteScalar() >= 1;
}

int COtherRDItemCatalogDbUtil::GetMaxChildNumber(const wchar_t* parentNumber)
{
    return CCatalogDbUtil::GetMaxChildNumber(g_strDatabasePath, kOtherRDItemCatalogTable,
                                             parentNumber ? parentNumber : L"");
}

int COtherRDItemCatalogDbUtil::GetSameNameCount(const wchar_t* number, const wchar_t* name)
{
    return CCatalogDbUtil::GetSameNameCount(g_strDatabasePath, kOtherRDItemCatalogTable, number ? number : L"",
                                            name ? name : L"");
}

void COtherRDItemCatalogDbUtil::FillCatalogTree(cad::TreeView* pTree)
{
    std::vector<COtherRDItemCatalog> catalogs;
    GetAllCatalogs(catalogs);
    std::vector<CCatalogNode> nodes;
    nodes.reserve(catalogs.size());
    for (const COtherRDItemCatalog& catalog : catalogs)
        nodes.push_back({catalog.OtherRDItemCatalogID, catalog.Number, catalog.Name});
    CCatalogDbUtil::FillCatalogTree(pTree, nodes);
}

cad::TreeItem COtherRDItemCatalogDbUtil::InsertTreeItem(cad::TreeView* pTree, cad::TreeItem parent,
                                                        const wchar_t* text, std::intptr_t data, int image,
                                                        int selectedImage)
{
    return CCatalogDbUtil::InsertTreeItem(pTree, parent, text ? text : L"", data, image, selectedImage);
}

int COtherRDItemCatalogDbUtil::GetSelectedCatalogId(const cad::TreeView* pTree)
{
    return CCatalogDbUtil::GetSelectedItemData(pTree);
}
