#include "plan/library/CDingECatalogDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

#include "host/ui/TreeView.h"

CDingECatalogDbUtil::~CDingECatalogDbUtil() = default;

void CDingECatalogDbUtil::GetAllCatalogs(std::vector<CDingECatalog>& catalogs)
{
    catalogs.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DingECatalog  Order by [Number]", &database);
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read())
        catalogs.push_back({static_cast<int>(reader[L"DingECatalogID"].ToLong()), reader[L"Number"].ToString(),
                            reader[L"Name"].ToString()});
}

void CDingECatalogDbUtil::FillCatalogTree(cad::TreeView* pTree)
{
    std::vector<CDingECatalog> catalogs;
    GetAllCatalogs(catalogs);
    std::vector<CCatalogNode> nodes;
    nodes.reserve(catalogs.size());
    for (const CDingECatalog& catalog : catalogs)
        nodes.push_back({catalog.DingECatalogID, catalog.Number, catalog.Name});
    CCatalogDbUtil::FillCatalogTree(pTree, nodes);
}

int CDingECatalogDbUtil::GetSelectedCatalogId(const cad::TreeView* pTree)
{
    return CCatalogDbUtil::GetSelectedItemData(pTree);
}
