#include "plan/library/CDeviceCatalogUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "host/ui/ComboBox.h"
#include "host/ui/TreeView.h"

#include <map>

namespace {

CDeviceCatalog ReadDeviceCatalogRow(const CSqliteDataReader& reader)
{
    CDeviceCatalog catalog;
    catalog.DeviceCatalogID = reader[L"DeviceCatalogId"].ToLong();
    catalog.Number = reader[L"Number"].ToString();
    catalog.Name = reader[L"Name"].ToString();
    catalog.LayerName = reader[L"LayerName"].ToString();
    catalog.SubSystemID = reader[L"SubSystemID"].ToLong();
    return catalog;
}

} // namespace

CDeviceCatalogUtil::~CDeviceCatalogUtil() = default;

void CDeviceCatalogUtil::GetAllCatalogs(std::vector<CDeviceCatalog>& catalogs)
{
    catalogs.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DeviceCatalog Order By [Number]", &database);
    ReadCatalogs(statement.ExecuteReader(), catalogs);
}

void CDeviceCatalogUtil::ReadCatalogs(CSqliteDataReader& reader, std::vector<CDeviceCatalog>& catalogs)
{
    while (reader.Read())
        catalogs.push_back(ReadDeviceCatalogRow(reader));
}

bool CDeviceCatalogUtil::GetDeviceCatalog(int catalogId, CDeviceCatalog& catalog)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DeviceCatalog Where DeviceCatalogID = @DeviceCatalog", &database);
    statement.AddIntParameter(L"@DeviceCatalog", catalogId);
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    catalog = ReadDeviceCatalogRow(reader);
    return true;
}

bool CDeviceCatalogUtil::GetDeviceCatalogByNumber(const std::wstring& number, CDeviceCatalog& catalog)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DeviceCatalog Where [Number] = @Number", &database);
    statement.AddTextParameter(L"@Number", number);
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    catalog = ReadDeviceCatalogRow(reader);
    return true;
}

int CDeviceCatalogUtil::InsertCatalog(const CDeviceCatalog& catalog)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Insert Into DeviceCatalog (LayerName, Name, [Number], [SubSystemID]) Values "
                               L"(@LayerName, @Name, @Number, @SubSystemID)",
                               &database);
    statement.AddTextParameter(L"@LayerName", catalog.LayerName);
    statement.AddTextParameter(L"@Name", catalog.Name);
    statement.AddTextParameter(L"@Number", catalog.Number);
    statement.AddIntParameter(L"@SubSystemID", catalog.SubSystemID);
    return statement.ExecuteInsert();
}

bool CDeviceCatalogUtil::UpdateCatalog(const CDeviceCatalog& catalog)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update DeviceCatalog Set LayerName = @LayerName, Name = @Name, [Number] = @Number, "
                               L"SubSystemID = @SubSystemID Where DeviceCatalogId = @DeviceCatalogId",
                               &database);
    statement.AddTextParameter(L"@LayerName", catalog.LayerName);
    statement.AddTextParameter(L"@Name", catalog.Name);
    statement.AddTextParameter(L"@Number", catalog.Number);
    statement.AddIntParameter(L"@SubSystemID", catalog.SubSystemID);
    statement.AddIntParameter(L"@DeviceCatalogId", catalog.DeviceCatalogID);
    return statement.ExecuteNonQuery() > 0;
}

void CDeviceCatalogUtil::FillCatalogTree(cad::TreeView* pTree)
{
    std::vector<CDeviceCatalog> catalogs;
    GetAllCatalogs(catalogs);
    std::vector<CCatalogNode> nodes;
    nodes.reserve(catalogs.size());
    for (const CDeviceCatalog& catalog : catalogs)
        nodes.push_back({catalog.DeviceCatalogID, catalog.Number, catalog.Name});
    CCatalogDbUtil::FillCatalogTree(pTree, nodes);
}

std::vector<std::wstring> CDeviceCatalogUtil::EntryTexts(const std::vector<CDeviceCatalog>& catalogs)
{
    std::map<std::wstring, int> uses;
    for (const CDeviceCatalog& catalog : catalogs)
        ++uses[catalog.Name];
    std::vector<std::wstring> texts;
    texts.reserve(catalogs.size());
    for (const CDeviceCatalog& catalog : catalogs)
        texts.push_back(uses[catalog.Name] > 1 ? catalog.Name + L"[" + catalog.Number + L"]" : catalog.Name);
    return texts;
}

void CDeviceCatalogUtil::FillCatalogCombo(cad::ComboBox& combo, std::vector<CDeviceCatalog>& catalogs)
{
    GetAllCatalogs(catalogs);
    combo.resetContent();
    const std::vector<std::wstring> texts = EntryTexts(catalogs);
    for (std::size_t i = 0; i < catalogs.size(); ++i)
        combo.setItemData(combo.addString(texts[i]), static_cast<std::uintptr_t>(catalogs[i].DeviceCatalogID));
    if (combo.count() > 0)
        combo.setCurSel(0);
}
