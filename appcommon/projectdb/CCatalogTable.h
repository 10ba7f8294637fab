#pragma once

#include "appcommon/projectdb/CCatalogNode.h"
#include "appcommon/projectdb/CDeviceCatalog.h"

#include <string>
#include <vector>

class CSqliteDataReader;

// The numbered category tables of the project database (DeviceCatalog,
// DingECatalog, SbclCatalog, OtherRDItemCatalog), with the table of the
// items that refer to each one's categories: the only class that reads or
// writes them. Their shared columns (id, Number, Name) are listed once for
// the four; DeviceCatalog adds the layer and sub-system of a category, read
// and written whole through the device operations. The tables and columns
// come from fixed lists, so no outside text ever names one. Every operation
// opens the database on the module's path and closes it again; a database
// that cannot be read gives the empty results.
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
    // Name and Number of the row; true when it changed.
    bool Update(const CCatalogNode& catalog) const;
    bool Delete(int id) const;
    // True when an item of the table refers to the category itself.
    bool HasItems(int id) const;
    int GetMaxChildNumber(const std::wstring& parentNumber) const;
    int GetSameNameCount(const std::wstring& number, const std::wstring& name) const;

    // DeviceCatalog's whole rows, in Number order.
    static std::vector<CDeviceCatalog> ReadDeviceCatalogs();
    // Appends one record per row of a query of DeviceCatalog's columns.
    static void ReadDeviceCatalogRows(CSqliteDataReader& reader, std::vector<CDeviceCatalog>& catalogs);
    // False, catalog untouched, when there is no such row.
    static bool ReadDeviceCatalog(int id, CDeviceCatalog& catalog);
    static bool ReadDeviceCatalogByNumber(const std::wstring& number, CDeviceCatalog& catalog);
    // The new DeviceCatalogID; 0 when nothing was inserted.
    static int InsertDeviceCatalog(const CDeviceCatalog& catalog);
    // Every column of the row of the id; true when it changed.
    static bool UpdateDeviceCatalog(const CDeviceCatalog& catalog);

    enum class Upgrade { current, upgraded, failed };
    // Adds the pricing-norm categories to a database made before they
    // existed: the table DingECatalog with its unique Number index and the
    // first category "001" (all norms go into it, through DingE's new
    // DingECatalogID), in one transaction; a database that has the table is
    // left alone.
    static Upgrade AddDingECatalog(const std::wstring& databasePath);

private:
    Kind m_kind;
};
