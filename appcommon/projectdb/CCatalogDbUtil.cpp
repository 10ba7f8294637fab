/*
 * Works with categories whose place in the hierarchy is written in their Number: each level adds
 * three characters to the parent's. The database methods find children and siblings by prefix and
 * length, without a parent column, and the tree methods rebuild the hierarchy from the same rule.
 * Category ids travel as item data, which GetSelectedItemData reads back.
 */
#include "appcommon/projectdb/CCatalogDbUtil.h"

#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

#include <algorithm>
#include <array>

namespace {

// "001002" is a child of "001", and "001002003" a child of "001002".
constexpr std::size_t kCatalogLevelLength = 3;

} // namespace

CCatalogDbUtil::~CCatalogDbUtil() = default;

// Table names are joined into the SQL text, as a parameter cannot stand for one. The methods that
// do so ask here first and return 0 for a name not listed; a new catalog table has to be added.
bool CCatalogDbUtil::IsCatalogTable(const std::wstring& table)
{
    static const std::array<const wchar_t*, 5> tables = {L"DeviceCatalog", L"DingECatalog", L"SbclCatalog",
                                                         L"OtherRDItemCatalog", L"UserBlockCatalog"};
    return std::find(tables.begin(), tables.end(), table) != tables.end();
}

// Makes a Like pattern for numbers starting with the given one. The wildcards and the backslash
// are escaped to match as themselves, so the query must name the backslash in its Escape clause.
// An empty number gives "%", which matches every number.
std::wstring CCatalogDbUtil::GetNumberPrefixPattern(const std::wstring& number)
{
    std::wstring pattern;
    for (wchar_t c : number) {
        if (c == L'%' || c == L'_' || c == L'\\')
            pattern += L'\\';
        pattern += c;
    }
    return pattern + L"%";
}

int CCatalogDbUtil::GetMaxChildNumber(const std::wstring& dbPath, const std::wstring& table,
                                      const std::wstring& parentNumber)
{
    if (!IsCatalogTable(table))
        return 0;
    CSqliteDatabase database(dbPath);
    database.Open();
    // With the length fixed to one level below the parent, deeper descendants stay out, and text
    // order agrees with number order for suffixes padded with zeros.
    CSqliteStatement statement(L"Select [Number] From [" + table +
                                   L"] Where [Number] Like @Number Escape '\\' And Length([Number]) = @Length "
                                   L"Order By [Number] Desc",
                               &database);
    statement.AddTextParameter(L"@Number", GetNumberPrefixPattern(parentNumber));
    statement.AddIntParameter(L"@Length", static_cast<int>(parentNumber.size() + kCatalogLevelLength));
    // For parent "001" the pattern is "001%" and the length 6. If "001012" is the greatest, its
    // last three characters "012" give 12. Without a child the suffix stays 0.
    const std::wstring greatest = statement.ExecuteScalarString();
    int suffix = 0;
    if (greatest.size() >= kCatalogLevelLength)
        CStringUtility::GetLeadingNumber(greatest.substr(greatest.size() - kCatalogLevelLength), suffix);
    return suffix;
}

int CCatalogDbUtil::GetSameNameCount(const std::wstring& dbPath, const std::wstring& table, const std::wstring& number,
                                     const std::wstring& name)
{
    if (!IsCatalogTable(table))
        return 0;
    // Cuts off the last level: "001002" gives "001", while "001" gives an empty parent. The min
    // keeps a number shorter than one level from wrapping the unsigned subtraction.
    const std::wstring parentNumber = number.substr(0, number.size() - std::min(number.size(), kCatalogLevelLength));
    std::wstring sql = L"Select Count(*) From [" + table + L"] Where Length([Number]) = @Length";
    // Top-level categories have no prefix to share; the length alone picks out their siblings.
    if (!parentNumber.empty())
        sql += L" And [Number] Like @Parent Escape '\\'";
    // The category's own number is left out, so renaming it to its present name does not count
    // itself.
    sql += L" And [Number] <> @Number And [Name] = @Name";

    CSqliteDatabase database(dbPath);
    database.Open();
    CSqliteStatement statement(sql, &database);
    statement.AddIntParameter(L"@Length", static_cast<int>(number.size()));
    // Bound under the same condition that put @Parent into the text, so the parameters match the
    // statement.
    if (!parentNumber.empty())
        statement.AddTextParameter(L"@Parent", GetNumberPrefixPattern(parentNumber));
    statement.AddTextParameter(L"@Number", number);
    statement.AddTextParameter(L"@Name", name);
    return statement.ExecuteScalar();
}

// New items go last under their parent, so the tree shows siblings in the order of the calls.
cad::TreeItem CCatalogDbUtil::InsertTreeItem(cad::TreeView* pTree, cad::TreeItem parent, const std::wstring& text,
                                             std::intptr_t data, int image, int selectedImage)
{
    if (!pTree)
        return cad::TreeView::kRoot;
    const cad::TreeItem item = pTree->insertItem(text, image, selectedImage, parent, cad::TreeView::kLast);
    pTree->setItemData(item, static_cast<std::uintptr_t>(data));
    return item;
}

// Number order is depth-first order, so the items from the root to the
// previous category form a path, and a category's parent, when stored, is
// on that path: one pass with a stack, no lookup of parents by Number.
cad::TreeItem CCatalogDbUtil::FillCatalogTree(cad::TreeView* pTree, const std::vector<CCatalogNode>& catalogs)
{
    // The list must come sorted by Number: in another order a parent may be missing from the path
    // when its child arrives, and the child would land under the root item.
    if (!pTree)
        return cad::TreeView::kRoot;
    pTree->deleteAllItems();
    const cad::TreeItem root = InsertTreeItem(pTree, cad::TreeView::kRoot, L"所有分类", 0, 0, 1);
    // Holds pointers to the numbers inside catalogs, which stay valid because the list is not
    // changed during the pass.
    std::vector<std::pair<const std::wstring*, cad::TreeItem>> path;
    for (const CCatalogNode& catalog : catalogs) {
        const std::wstring& number = catalog.Number;
        // Drops whatever is not a true prefix of the new number. With "001" and "001002" on the
        // path, "001003" drops the second and keeps the first; "002" drops both.
        while (!path.empty() && (path.back().first->size() >= number.size() || !number.starts_with(*path.back().first)))
            path.pop_back();
        // A prefix alone is not enough, the parent must be exactly one level up. With only "001"
        // on the path, "001002003" has 3 + 3 against 9 characters and goes under the root item.
        const bool underParent =
            !path.empty() && path.back().first->size() + kCatalogLevelLength == number.size();
        const cad::TreeItem item =
            InsertTreeItem(pTree, underParent ? path.back().second : root, catalog.Name, catalog.Id, 0, 1);
        // A category placed under the root item joins the path as well, so its own children still
        // find it.
        path.emplace_back(&number, item);
    }
    pTree->expand(root);
    return root;
}

int CCatalogDbUtil::GetSelectedItemData(const cad::TreeView* pTree)
{
    // No selection gives 0, the same value as the item for all categories, which carries 0 as its
    // data.
    if (!pTree || pTree->selectedItem() == cad::TreeView::kRoot)
        return 0;
    // Item data is unsigned, so the cast back to a signed type restores negative values stored by
    // InsertTreeItem; all of them come out as -1.
    const auto data = static_cast<std::intptr_t>(pTree->itemData(pTree->selectedItem()));
    return data < 0 ? -1 : static_cast<int>(data);
}
