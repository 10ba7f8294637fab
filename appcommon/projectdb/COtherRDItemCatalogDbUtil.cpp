#include "appcommon/projectdb/COtherRDItemCatalogDbUtil.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CCatalogTable.h"

namespace {

const CCatalogTable& OtherItemCatalogs()
{
    static const CCatalogTable table(CCatalogTable::otherItem);
    return table;
}

COtherRDItemCatalog FromNode(CCatalogNode node)
{
    COtherRDItemCatalog catalog;
    catalog.OtherRDItemCatalogID = node.Id;
    catalog.Number = std::move(node.Number);
    catalog.Name = std::move(node.Name);
    return catalog;
}

CCatalogNode ToNode(const COtherRDItemCatalog& catalog)
{
    return {catalog.OtherRDItemCatalogID, catalog.Number, catalog.Name};
}

bool ReadNode(bool found, const CCatalogNode& node, COtherRDItemCatalog& out)
{
    if (found)
        out = FromNode(node);
    return found;
}

} // namespace

COtherRDItemCatalogDbUtil::~COtherRDItemCatalogDbUtil() = default;

void COtherRDItemCatalogDbUtil::GetAllCatalogs(std::vector<COtherRDItemCatalog>& out)
{
    std::vector<CCatalogNode> nodes;
    OtherItemCatalogs().ReadAll(nodes);
    out.clear();
    out.reserve(nodes.size());
    for (CCatalogNode& node : nodes)
        out.push_back(FromNode(std::move(node)));
}

bool COtherRDItemCatalogDbUtil::GetCatalogById(int id, COtherRDItemCatalog& out)
{
    CCatalogNode node;
    return ReadNode(OtherItemCatalogs().ReadById(id, node), node, out);
}

bool COtherRDItemCatalogDbUtil::GetCatalogByNumber(const wchar_t* number, COtherRDItemCatalog& out)
{
    CCatalogNode node;
    return ReadNode(OtherItemCatalogs().ReadByNumber(number ? number : L"", node), node, out);
}

int COtherRDItemCatalogDbUtil::InsertCatalog(const COtherRDItemCatalog& catalog)
{
    return OtherItemCatalogs().Insert(ToNode(catalog));
}

bool COtherRDItemCatalogDbUtil::UpdateCatalog(const COtherRDItemCatalog& catalog)
{
    return OtherItemCatalogs().Update(ToNode(catalog));
}

bool COtherRDItemCatalogDbUtil::DeleteCatalog(int id) { return OtherItemCatalogs().Delete(id); }

bool COtherRDItemCatalogDbUtil::HasItems(int catalogId) { return OtherItemCatalogs().HasItems(catalogId); }

int COtherRDItemCatalogDbUtil::GetMaxChildNumber(const wchar_t* parentNumber)
{
    return OtherItemCatalogs().GetMaxChildNumber(parentNumber ? parentNumber : L"");
}

int COtherRDItemCatalogDbUtil::GetSameNameCount(const wchar_t* number, const wchar_t* name)
{
    return OtherItemCatalogs().GetSameNameCount(number ? number : L"", name ? name : L"");
}

void COtherRDItemCatalogDbUtil::FillCatalogTree(cad::TreeView* pTree)
{
    std::vector<CCatalogNode> nodes;
    OtherItemCatalogs().ReadAll(nodes);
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
