#pragma once

#include "appcommon/projectdb/CCatalogNode.h"

#include <string>
#include <vector>

// One of the numbered category tables of the project database, with the
// table of the items that refer to its categories. The tables and columns
// come from a fixed list, so no outside text ever names one. Every
// operation opens the database on the module's path and closes it again;
// a database that cannot be read gives the empty results.
class CCatalogTable {
public:
    enum Kind { device, dingE, sbcl, otherItem };

    explicit CCatalogTable(Kind kind);
    virtual ~CCatalogTable();

    Kind GetKind() const { return m_kind; }
    // Every category in Number order (the depth-first order of the tree).
    void ReadAll(std::vector<CCatalogNode>& catalogs) const;
    // False, catalog untouched, when there is no such row.
    bool ReadById(int id, CCatalogNode& catalog) const;
    bool ReadByNumber(const std::wstring& number, CCatalogNode& catalog) const;
    // The new id; 0 when nothing was inserted.
    int Insert(const CCatalogNode& catalog) const;
    // True when the row's name changed (the Number never does).
    bool Rename(const CCatalogNode& catalog) const;
    bool Delete(int id) const;
    // True when an item of the table refers to the category itself.
    bool HasItems(int id) const;
    int GetMaxChildNumber(const std::wstring& parentNumber) const;
    int GetSameNameCount(const std::wstring& number, const std::wstring& name) const;

private:
    Kind m_kind;
};
