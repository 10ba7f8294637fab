#pragma once

#include "appcommon/projectdb/CCatalogTable.h"

namespace cad {
class TreeView;
}

// The maintenance of a numbered category tree, shared by the device,
// pricing-norm, equipment-material and other-item trees: the code of a new
// child (the parent's greatest child number plus one, at most 999), equal
// names refused among siblings, add, edit and delete with their messages
// and checks in their order. A tree brings its category dialog and, where
// its rows hold more than a name, its own insert and update.
class CCatalogTreeProcedure {
public:
    explicit CCatalogTreeProcedure(CCatalogTable::Kind kind);
    virtual ~CCatalogTreeProcedure();

    void Fill(cad::TreeView& tree) const;
    // Each answers true when the table changed; the tree then shows it.
    bool Add(cad::TreeView& tree);
    bool Edit(cad::TreeView& tree);
    bool Delete(cad::TreeView& tree);

    // The Number of the next child of the parent; false when the parent
    // already holds child 999.
    bool NextChildNumber(const std::wstring& parentNumber, std::wstring& number) const;

protected:
    // The tree's category dialog; on OK the node's name (and whatever else
    // the tree keeps) comes from it.
    virtual bool RunDialog(bool bAdd, const CCatalogNode& parent, CCatalogNode& node) = 0;
    virtual int Insert(const CCatalogNode& node) { return m_table.Insert(node); }
    virtual bool Update(const CCatalogNode& node) { return m_table.Rename(node); }
    // The device tree adds categories only below a category, never to the
    // root, and shows no parent for a top-level category.
    virtual bool RootTakesChildren() const { return true; }

    const CCatalogTable& Table() const { return m_table; }

private:
    // The parent of a new category; false (with the tree's message) when
    // the selection cannot be one.
    bool ChooseParent(const cad::TreeView& tree, CCatalogNode& parent) const;
    void RefillAndSelect(cad::TreeView& tree, int id) const;

    CCatalogTable m_table;
};
