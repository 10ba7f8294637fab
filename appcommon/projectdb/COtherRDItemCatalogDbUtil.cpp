/*
 * Offers the catalog operations of other quantity items by forwarding them to the category forms,
 * which are inherited privately, so a form that callers need has to be forwarded here. Texts that
 * arrive as pointers are replaced by an empty text when null; records, ids and the tree pass
 * through as given.
 */
#include "appcommon/projectdb/COtherRDItemCatalogDbUtil.h"

namespace {

// The result is the caller's own pointer unless that is null, so it lives no longer than the
// argument.
const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

} // namespace

COtherRDItemCatalogDbUtil::~COtherRDItemCatalogDbUtil() = default;

void COtherRDItemCatalogDbUtil::GetAllCatalogs(std::vector<COtherRDItemCatalog>& out) { Forms::GetAllCatalogs(out); }

bool COtherRDItemCatalogDbUtil::GetCatalogById(int id, COtherRDItemCatalog& out)
{
    return Forms::GetCatalogById(id, out);
}

bool COtherRDItemCatalogDbUtil::GetCatalogByNumber(const wchar_t* number, COtherRDItemCatalog& out)
{
    return Forms::GetCatalogByNumber(OrEmpty(number), out);
}

int COtherRDItemCatalogDbUtil::InsertCatalog(const COtherRDItemCatalog& catalog)
{
    return Forms::InsertCatalog(catalog);
}

bool COtherRDItemCatalogDbUtil::UpdateCatalog(const COtherRDItemCatalog& catalog)
{
    return Forms::UpdateCatalog(catalog);
}

bool COtherRDItemCatalogDbUtil::DeleteCatalog(int id) { return Forms::DeleteCatalog(id); }

bool COtherRDItemCatalogDbUtil::HasItems(int catalogId) { return Table().HasItems(catalogId); }

// With 001001 and 001004 as the children of 001 the result is 4.
int COtherRDItemCatalogDbUtil::GetMaxChildNumber(const wchar_t* parentNumber)
{
    return Forms::GetMaxChildNumber(OrEmpty(parentNumber));
}

// Takes the catalog's own number, where GetMaxChildNumber takes the parent's: for 001002 the names
// compared are those under 001.
int COtherRDItemCatalogDbUtil::GetSameNameCount(const wchar_t* number, const wchar_t* name)
{
    return Forms::GetSameNameCount(OrEmpty(number), OrEmpty(name));
}

void COtherRDItemCatalogDbUtil::FillCatalogTree(cad::TreeView* pTree) { Forms::FillCatalogTree(pTree); }

// The data must be the catalog's id, since GetSelectedCatalogId answers from it.
cad::TreeItem COtherRDItemCatalogDbUtil::InsertTreeItem(cad::TreeView* pTree, cad::TreeItem parent,
                                                        const wchar_t* text, std::intptr_t data, int image,
                                                        int selectedImage)
{
    return Forms::InsertTreeItem(pTree, parent, OrEmpty(text), data, image, selectedImage);
}

int COtherRDItemCatalogDbUtil::GetSelectedCatalogId(const cad::TreeView* pTree)
{
    return Forms::GetSelectedCatalogId(pTree);
}
