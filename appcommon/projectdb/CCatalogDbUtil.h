#pragma once

#include "appcommon/projectdb/CCatalogNode.h"
#include "host/ui/TreeView.h"

#include <cstdint>
#include <string>
#include <vector>

// The numbering that the catalog tables share: a catalog's Number is its
// parent's number followed by three digits, a top-level catalog's number
// has three. Only the tables DeviceCatalog, DingECatalog, SbclCatalog,
// OtherRDItemCatalog and the user block library's UserBlockCatalog are
// numbered so; any other table name gives 0 without
// touching the database. Tree items of catalog trees carry the catalog id.
class CCatalogDbUtil {
public:
    CCatalogDbUtil() = default;
    virtual ~CCatalogDbUtil();

    // The last three digits of the greatest number one level below the
    // parent (the empty parent number: the top level); 0 without one.
    static int GetMaxChildNumber(const std::wstring& dbPath, const std::wstring& table,
                                 const std::wstring& parentNumber);
    // How many other catalogs under the same parent as the number carry the
    // name.
    static int GetSameNameCount(const std::wstring& dbPath, const std::wstring& table, const std::wstring& number,
                                const std::wstring& name);

    // The Like pattern, with the escape character "\", of every number that
    // begins with the given one: the catalog and all catalogs below it.
    static std::wstring GetNumberPrefixPattern(const std::wstring& number);

    // A last child of the parent (kRoot: at the top level) with its data.
    static cad::TreeItem InsertTreeItem(cad::TreeView* pTree, cad::TreeItem parent, const std::wstring& text,
                                        std::intptr_t data, int image, int selectedImage);
    // Rebuilds the tree from the categories in Number order: the root
    // "所有分类" (data 0), every category below its parent, a category whose
    // parent is missing below the root; the root expanded. Returns the root.
    static cad::TreeItem FillCatalogTree(cad::TreeView* pTree, const std::vector<CCatalogNode>& catalogs);
    // The selected item's catalog id: 0 with nothing selected, -1 for an
    // item that stands for no catalog.
    static int GetSelectedItemData(const cad::TreeView* pTree);

private:
    static bool IsCatalogTable(const std::wstring& table);
};
