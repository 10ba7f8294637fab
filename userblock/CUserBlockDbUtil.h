#pragma once

#include "userblock/CUserBlock.h"

#include <string>
#include <vector>

class CSqliteDatabase;

namespace cad {
class ObjectId;
}

// The block operations of the user block library, over its table class
// (values are bound, so any name is stored and compared as typed). None
// shows a message.
class CUserBlockDbUtil {
public:
    CUserBlockDbUtil() = default;
    virtual ~CUserBlockDbUtil();

    static bool ExistBlockName(const std::wstring& name);
    // In one transaction; true when a row was deleted.
    static bool DeleteBlock(int id);
    // The greatest UserBlockID; 0 for an empty table.
    static int GetLastBlockId();
    static bool GetBlockById(int id, CUserBlock& block);
    // The blocks of the catalogue and of every catalogue below it; none for
    // an id that names no catalogue (0, the root, and -1 among them).
    static void GetBlocksOfCatalog(int catalogId, std::vector<CUserBlock>& blocks);
    // Every block whose catalogue exists.
    static void GetAllBlocks(std::vector<CUserBlock>& blocks);
    // Clears the blocks, then one per row the statement gives on the open
    // database, read from the listing's columns (UserBlockID, BlockName,
    // UserBlockCatalogID, UserBlockCatalog).
    static void ReadBlocks(CSqliteDatabase& database, const wchar_t* sql, std::vector<CUserBlock>& blocks);
    // Replaces the reference's "User_Block" XData by 1070 1, 1071 the
    // catalogue id and 1000 the Name; false when it cannot be opened.
    static bool SetBlockXData(const cad::ObjectId& refId, const CUserBlock& block);
};
