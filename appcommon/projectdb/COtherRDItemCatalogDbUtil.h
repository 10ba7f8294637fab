#pragma once

#include "appcommon/projectdb/CCatalogForms.h"
#include "appcommon/projectdb/COtherRDItemCatalog.h"
#include "host/ui/TreeView.h"

#include <cstdint>
#include <string>
#include <vector>

// Table OtherRDItemCatalog, the catalogs of other quantity items, and the
// tree that shows them: a root "所有分类" (data 0) holding the top-level
// catalogs, each catalog under its parent by number, each item's data the
// catalog id. The same forms as the other category tables, taking texts
// that may be null.
class COtherRDItemCatalogDbUtil
    : private CCatalogForms<COtherRDItemCatalog, CCatalogTable::otherItem, &COtherRDItemCatalog::OtherRDItemCatalogID> {
    using Forms =
        CCatalogForms<COtherRDItemCatalog, CCatalogTable::otherItem, &COtherRDItemCatalog::OtherRDItemCatalogID>;

public:
    COtherRDItemCatalogDbUtil() = default;
    virtual ~COtherRDItemCatalogDbUtil();

    // Ordered by number: every catalog follows its parent.
    static void GetAllCatalogs(std::vector<COtherRDItemCatalog>& out);
    // False, out untouched, without a row.
    static bool GetCatalogById(int id, COtherRDItemCatalog& out);
    static bool GetCatalogByNumber(const wchar_t* number, COtherRDItemCatalog& out);
    // The new id; 0 when nothing was inserted.
    static int InsertCatalog(const COtherRDItemCatalog& catalog);
    static bool UpdateCatalog(const COtherRDItemCatalog& catalog);
    // The row alone: child catalogs and items stay (callers ask HasItems
    // first).
    static bool DeleteCatalog(int id);
    // Items of the catalog itself, not of its children.
    static bool HasItems(int catalogId);
    // The last three digits of the greatest number one level below the
    // parent; 0 without one.
    static int GetMaxChildNumber(const wchar_t* parentNumber);
    // How many other catalogs of the same parent carry the name.
    static int GetSameNameCount(const wchar_t* number, const wchar_t* name);

    // Rebuilds the tree and expands the root. A catalog whose parent
    // number has no catalog goes under the root.
    static void FillCatalogTree(cad::TreeView* pTree);
    static cad::TreeItem InsertTreeItem(cad::TreeView* pTree, cad::TreeItem parent, const wchar_t* text,
                                        std::intptr_t data, int image, int selectedImage);
    // 0 with nothing or the root selected; -1 for an item of negative data.
    static int GetSelectedCatalogId(const cad::TreeView* pTree);
};
