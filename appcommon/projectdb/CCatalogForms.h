#pragma once

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CCatalogNode.h"
#include "appcommon/projectdb/CCatalogTable.h"

#include "host/ui/TreeView.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The operations a numbered category table offers on its own record type (a
// record with its id member, Number and Name), as forms over CCatalogTable
// of the kind: the pricing-norm and the equipment-material categories have
// the same ones, each under its class's name. Every operation opens the
// database on the module's path and closes it again.
template <class Record, CCatalogTable::Kind kind, int Record::*id>
class CCatalogForms {
public:
    // Number order: every category follows its parent.
    static void GetAllCatalogs(std::vector<Record>& catalogs)
    {
        std::vector<CCatalogNode> nodes;
        Table().ReadAll(nodes);
        catalogs.clear();
        catalogs.reserve(nodes.size());
        for (CCatalogNode& node : nodes)
            catalogs.push_back(FromNode(std::move(node)));
    }
    // False, catalog untouched, without such a row.
    static bool GetCatalogById(int nId, Record& catalog)
    {
        CCatalogNode node;
        return Found(Table().ReadById(nId, node), node, catalog);
    }
    static bool GetCatalogByNumber(const std::wstring& number, Record& catalog)
    {
        CCatalogNode node;
        return Found(Table().ReadByNumber(number, node), node, catalog);
    }
    // The new id; 0 when nothing was inserted.
    static int InsertCatalog(const Record& catalog) { return Table().Insert(ToNode(catalog)); }
    // Name and Number of the row of the record's id; true when it changed.
    static bool UpdateCatalog(const Record& catalog) { return Table().Update(ToNode(catalog)); }
    // The row alone: child categories and items stay.
    static bool DeleteCatalog(int nId) { return Table().Delete(nId); }
    // The last three digits of the greatest Number one level below the
    // parent; 0 without one.
    static int GetMaxChildNumber(const std::wstring& parentNumber) { return Table().GetMaxChildNumber(parentNumber); }
    // How many other categories of the same level and parent carry the name.
    static int GetSameNameCount(const std::wstring& number, const std::wstring& name)
    {
        return Table().GetSameNameCount(number, name);
    }
    // The root "所有分类" (data 0) with every category below its parent (data:
    // the category id), the root expanded.
    static void FillCatalogTree(cad::TreeView* pTree)
    {
        std::vector<CCatalogNode> nodes;
        Table().ReadAll(nodes);
        CCatalogDbUtil::FillCatalogTree(pTree, nodes);
    }
    static cad::TreeItem InsertTreeItem(cad::TreeView* pTree, cad::TreeItem parent, const std::wstring& text,
                                        std::intptr_t data, int image, int selectedImage)
    {
        return CCatalogDbUtil::InsertTreeItem(pTree, parent, text, data, image, selectedImage);
    }
    // The selected node's category id: 0 for none or the root, -1 for a
    // node that stands for no category.
    static int GetSelectedCatalogId(const cad::TreeView* pTree) { return CCatalogDbUtil::GetSelectedItemData(pTree); }

protected:
    static const CCatalogTable& Table()
    {
        static const CCatalogTable table(kind);
        return table;
    }

private:
    static Record FromNode(CCatalogNode node)
    {
        Record catalog;
        catalog.*id = node.Id;
        catalog.Number = std::move(node.Number);
        catalog.Name = std::move(node.Name);
        return catalog;
    }
    static CCatalogNode ToNode(const Record& catalog) { return {catalog.*id, catalog.Number, catalog.Name}; }
    static bool Found(bool bFound, const CCatalogNode& node, Record& catalog)
    {
        if (bFound)
            catalog = FromNode(node);
        return bFound;
    }
};
