#include "plan/library/CDingECatalogDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

#include "host/ui/TreeView.h"

namespace {

constexpr std::size_t kDingELevelLength = 3;

bool StartsWithCode(const std::wstring& code, const std::wstring& prefix)
{
    return code.compare(0, prefix.size(), prefix) == 0;
}

// The node a category of the code hangs from, given the code and node of
// the category inserted before it (codes come in depth-first order).
cad::TreeItem DingEParentNode(const cad::TreeView& tree, cad::TreeItem root, const std::wstring& code,
                              const std::wstring& previousCode, cad::TreeItem previousNode)
{
    if (code.size() == kDingELevelLength)
        return root;
    if (!previousCode.empty() && StartsWithCode(code, previousCode))
        return previousNode;
    if (previousCode.size() >= kDingELevelLength &&
        StartsWithCode(code, previousCode.substr(0, previousCode.size() - kDingELevelLength)))
        return tree.parent(previousNode);
    // An orphan code (its parent missing) never climbs past the top level.
    cad::TreeItem node = previousNode;
    const std::size_t up =
        previousCode.size() > code.size() ? (previousCode.size() - code.size()) / kDingELevelLength : 0;
    for (std::size_t i = 0; i < up && node != cad::TreeView::kRoot; ++i)
        node = tree.parent(node);
    return node == cad::TreeView::kRoot ? node : tree.parent(node);
}

} // namespace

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
    if (!pTree)
        return;
    pTree->deleteAllItems();
    const cad::TreeItem root = CCatalogDbUtil::InsertTreeItem(pTree, cad::TreeView::kRoot, L"所有分类", 0, 0, 1);
    std::vector<CDingECatalog> catalogs;
    GetAllCatalogs(catalogs);
    std::wstring previousCode;
    cad::TreeItem previousNode = root;
    for (const CDingECatalog& catalog : catalogs) {
        const cad::TreeItem parent = DingEParentNode(*pTree, root, catalog.Number, previousCode, previousNode);
        previousNode = CCatalogDbUtil::InsertTreeItem(pTree, parent, catalog.Name, catalog.DingECatalogID, 0, 1);
        previousCode = catalog.Number;
    }
    pTree->expand(root);
}

int CDingECatalogDbUtil::GetSelectedCatalogId(const cad::TreeView* pTree)
{
    return CCatalogDbUtil::GetSelectedItemData(pTree);
}
