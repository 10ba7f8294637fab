#pragma once

#include "userblock/CUserBlockCatalog.h"

#include <string>
#include <vector>

// Table UserBlockCatalog of the user block database on the module's path:
// the only class that reads or writes it. Each operation opens the file and
// closes it again; a missing or damaged file gives the empty results.
class CUserBlockCatalogTable {
public:
    CUserBlockCatalogTable() = default;
    virtual ~CUserBlockCatalogTable();

    static constexpr const wchar_t* kTable = L"UserBlockCatalog";

    // Every catalogue in Number order.
    static std::vector<CUserBlockCatalog> ReadAll();
    // False, catalog untouched, without the row.
    static bool ReadById(int id, CUserBlockCatalog& catalog);
    static bool ReadByNumber(const std::wstring& number, CUserBlockCatalog& catalog);
    // The Number of the catalogue; empty when there is none.
    static std::wstring ReadNumber(int id);
    // The new id; 0 when nothing was inserted.
    static int Insert(const CUserBlockCatalog& catalog);
    // True when the row of the id took the Name and Number.
    static bool Update(const CUserBlockCatalog& catalog);
    static bool Delete(int id);
};
