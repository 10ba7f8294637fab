#include "plan/library/CDingECatalogDbUtil.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CCatalogTable.h"

#include "host/ui/TreeView.h"

CDingECatalogDbUtil::~CDingECatalogDbUtil() = default;

void CDingECatalogDbUtil::GetAllCatalogs(std::vector<CDingECatalog>& catalogs)
{
    std::vector<CCatalogNode> nodes;
    CCatalogTable(CCatalogTable::dingE).ReadAll(nodes);
    catalogs.clear();
    catalogs.reserve(nodes.size());
    for (CCatalogNode& node : nodes)
        catalogs.push_back({node.Id, std::move(node.Number), std::move(node.Name)});
}

void CDingECatalogDbUtil::FillCatalogTree(cad::TreeView* pTree)
{
    std::vector<CCatalogNode> nodes;
    CCatalogTable(CCatalogTable::dingE).ReadAll(nodes);
    CCatalogDbUtil::FillCatalogTree(pTree, nodes);
}

int CDingECatalogDbUtil::GetSelectedCatalogId(const cad::TreeView* pTree)
{
    return CCatalogDbUtil::GetSelectedItemData(pTree);
}
