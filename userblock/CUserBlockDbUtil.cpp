/*
 * Gives the dialogs and the insert command their access to the stored blocks, and tags inserted
 * references. Most calls go straight to the table class. The listing of a catalogue first turns
 * its id into a Number, because the blocks of the catalogues below it are found through that
 * Number.
 */
#include "userblock/CUserBlockDbUtil.h"

#include "userblock/UserBlockGlobals.h"
#include "userblock/db/CUserBlockCatalogTable.h"
#include "userblock/db/CUserBlockTable.h"

#include "common/drawing/CXDataUtil.h"
#include "host/base/DxfCode.h"
#include "host/base/ResBuf.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Entity.h"

CUserBlockDbUtil::~CUserBlockDbUtil() = default;

bool CUserBlockDbUtil::ExistBlockName(const std::wstring& name) { return CUserBlockTable::HasName(name); }

bool CUserBlockDbUtil::DeleteBlock(int id) { return CUserBlockTable::Delete(id); }

int CUserBlockDbUtil::GetLastBlockId() { return CUserBlockTable::LastId(); }

bool CUserBlockDbUtil::GetBlockById(int id, CUserBlock& block) { return CUserBlockTable::ReadListed(id, block); }

void CUserBlockDbUtil::GetBlocksOfCatalog(int catalogId, std::vector<CUserBlock>& blocks)
{
    blocks.clear();
    const std::wstring number = CUserBlockCatalogTable::ReadNumber(catalogId);
    // An empty Number means the id names no catalogue; the list then stays cleared and does not
    // keep an earlier catalogue's blocks.
    if (!number.empty())
        blocks = CUserBlockTable::ReadListedBelow(number);
}

void CUserBlockDbUtil::GetAllBlocks(std::vector<CUserBlock>& blocks) { blocks = CUserBlockTable::ReadAllListed(); }

void CUserBlockDbUtil::ReadBlocks(CSqliteDatabase& database, const wchar_t* sql, std::vector<CUserBlock>& blocks)
{
    blocks = CUserBlockTable::ReadListing(database, sql);
}

bool CUserBlockDbUtil::SetBlockXData(const cad::ObjectId& refId, const CUserBlock& block)
{
    cad::ObjectGuard<cad::Entity> entity(refId, cad::OpenMode::forWrite);
    if (!entity)
        return false;
    cad::Database* pDb = entity->database() ? entity->database() : cad::workingDatabase();
    // The application name has to be registered in the drawing that owns the entity before XData
    // can be stored under it, so this comes before setXData.
    CXDataUtil::RegApp(pDb, kUserBlockXDataApp);
    // The application name must lead the list. For catalogue 7 and Name "Door" the values after it
    // are 1, 7 and "Door"; the block's own id is not among them.
    const cad::ResBuf data{cad::TypedValue(cad::dxf::kRegAppName, std::wstring(kUserBlockXDataApp)),
                           cad::TypedValue(cad::dxf::kXdInteger16, 1),
                           cad::TypedValue(cad::dxf::kXdInteger32, block.UserBlockCatalogID),
                           cad::TypedValue(cad::dxf::kXdAsciiString, block.Name)};
    return entity->setXData(data) == cad::Status::ok;
}
