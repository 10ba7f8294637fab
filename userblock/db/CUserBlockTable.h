#pragma once

#include "userblock/CUserBlock.h"

#include <string>
#include <vector>

class CSqliteDatabase;

// Table UserBlock of the user block database on the module's path: the only
// class that reads or writes it. Blocks are listed with the Name of their
// catalogue (a block whose catalogue is gone is not listed), in id order, so
// the pages of the selection dialog stay the same between runs. Each
// operation opens the file and closes it again; a missing or damaged file
// gives the empty results.
class CUserBlockTable {
public:
    CUserBlockTable() = default;
    virtual ~CUserBlockTable();

    static bool HasName(const std::wstring& name);
    // The greatest UserBlockID; 0 for an empty table.
    static int LastId();
    // Name and UserBlockCatalogID, in one transaction; the new id, 0 when
    // nothing was inserted.
    static int Insert(const CUserBlock& block);
    // Name and UserBlockCatalogID of the row of UserBlockID, in one
    // transaction; true when the row changed.
    static bool Update(const CUserBlock& block);
    // In one transaction; true when a row was deleted.
    static bool Delete(int id);

    // False, block untouched, without the row.
    static bool ReadListed(int id, CUserBlock& block);
    static std::vector<CUserBlock> ReadAllListed();
    // The blocks of every catalogue whose Number begins with the number.
    static std::vector<CUserBlock> ReadListedBelow(const std::wstring& catalogNumber);
    // The blocks of the rows a statement of the caller's gives on the open
    // database, read from the listing's columns (UserBlockID, BlockName,
    // UserBlockCatalogID, UserBlockCatalog), in the rows' order; none for a
    // null text.
    static std::vector<CUserBlock> ReadListing(CSqliteDatabase& database, const wchar_t* sql);
};
