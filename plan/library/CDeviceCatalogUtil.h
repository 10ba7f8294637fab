#pragma once

#include "plan/library/CDeviceCatalog.h"

#include <vector>

namespace cad {
class TreeView;
}
class CSqliteDataReader;

// The device categories of the project database (table DeviceCatalog).
// Every operation opens the database on the module's path and closes it
// again; a database that cannot be read gives the empty results.
class CDeviceCatalogUtil {
public:
    CDeviceCatalogUtil() = default;
    virtual ~CDeviceCatalogUtil();

    // Every category, ascending by Number, so a parent comes right before
    // its first child.
    static void GetAllCatalogs(std::vector<CDeviceCatalog>& catalogs);
    // Appends one record per row of the reader.
    static void ReadCatalogs(CSqliteDataReader& reader, std::vector<CDeviceCatalog>& catalogs);
    // False, catalog untouched, when there is no such row.
    static bool GetDeviceCatalog(int catalogId, CDeviceCatalog& catalog);
    // False, catalog untouched, when no category has the Number.
    static bool GetDeviceCatalogByNumber(const std::wstring& number, CDeviceCatalog& catalog);
    // The new DeviceCatalogID; 0 when nothing was inserted.
    static int InsertCatalog(const CDeviceCatalog& catalog);
    // Name, layer and sub-system of the row; true when it changed.
    static bool UpdateCatalog(const CDeviceCatalog& catalog);
    // The root "所有分类" (item data 0) with every category nested below by
    // its number (item data = the category id); the root expanded.
    static void FillCatalogTree(cad::TreeView* pTree);
};
