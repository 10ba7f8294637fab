#pragma once

#include "appcommon/projectdb/CDeviceCatalog.h"

#include <string>
#include <vector>

namespace cad {
class ComboBox;
class TreeView;
} // namespace cad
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
    // The categories of the top level (a three-digit Number), ascending.
    static void GetTopLevelCatalogs(std::vector<CDeviceCatalog>& catalogs);
    // The id of the first category (in Number order) of the name; 0 when
    // none has it.
    static int GetCatalogIdByName(const std::wstring& name);
    // The category's Number; empty when there is no such row.
    static std::wstring GetCatalogNumber(int catalogId);
    // The last three digits of the greatest Number one level below the
    // parent; 0 without one.
    static int GetMaxChildNumber(const std::wstring& parentNumber);
    // How many other categories of the same level and parent carry the name.
    static int GetSameNameCount(const std::wstring& number, const std::wstring& name);
    // The row alone: its devices and child categories stay (the library
    // manager asks first).
    static bool DeleteCatalog(int catalogId);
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

    // What a list offers for each category, in the same order: its name, or,
    // for a name that another category has too, the name followed by its
    // number in brackets ("配线设备[003001]"), so that each entry names one
    // category.
    static std::vector<std::wstring> EntryTexts(const std::vector<CDeviceCatalog>& catalogs);
    // Every category as an entry of the combo box (item data the id), the
    // first one selected; the categories read are handed back.
    static void FillCatalogCombo(cad::ComboBox& combo, std::vector<CDeviceCatalog>& catalogs);
};
