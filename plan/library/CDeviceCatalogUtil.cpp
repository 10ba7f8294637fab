#include "plan/library/CDeviceCatalogUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "host/ui/TreeView.h"

#include <map>

namespace {

constexpr std::size_t kDeviceCatalogLevelLength = 3;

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

void CDeviceCatalogUtil::FillCatalogTree(cad::TreeView* pTree)
{
    if (!pTree)
        return;
    pTree->deleteAllItems();
    const cad::TreeItem root = CCatalogDbUtil::InsertTreeItem(pTree, cad::TreeView::kRoot, L"所有分类", 0, 0, 1);
    std::vector<CDeviceCatalog> catalogs;
    GetAllCatalogs(catalogs);
    // A category whose parent number is missing goes to the top level, as
    // it would when walking up past the root.
    std::map<std::wstring, cad::TreeItem> itemOfNumber;
    for (const CDeviceCatalog& catalog : catalogs) {
        const std::wstring& number = catalog.Number;
        cad::TreeItem parent = root;
        if (number.size() > kDeviceCatalogLevelLength) {
            const auto found = itemOfNumber.find(number.substr(0, number.size() - kDeviceCatalogLevelLength));
            parent = found != itemOfNumber.end() ? found->second : cad::TreeView::kRoot;
        }
        itemOfNumber[number] =
            CCatalogDbUtil::InsertTreeItem(pTree, parent, catalog.Name, catalog.DeviceCatalogID, 0, 1);
    }
    pTree->expand(root);
}
