#include "userblock/CUserBlockDbUtil.h"

#include "userblock/UserBlockGlobals.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"
#include "common/drawing/CXDataUtil.h"
#include "host/base/DxfCode.h"
#include "host/base/ResBuf.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Entity.h"

namespace {

// Every block listing joins its catalogue and keeps the ids' order, so the
// pages of the selection dialog stay the same between runs.
constexpr const wchar_t* kUserBlockSelect =
    L"Select ub.[UserBlockID], ub.[Name] As BlockName, ub.[UserBlockCatalogID], c.[Name] As UserBlockCatalog "
    L"From (UserBlock As ub Inner Join UserBlockCatalog As c On ub.[UserBlockCatalogID] = c.[UserBlockCatalogID])";
constexpr const wchar_t* kUserBlockOrder = L" Order By ub.[UserBlockID]";

} // namespace

CUserBlockDbUtil::~CUserBlockDbUtil() = default;

bool CUserBlockDbUtil::ExistBlockName(const std::wstring& name)
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(L"Select Count(*) From UserBlock Where [Name] = @Name", &database);
    statement.AddTextParameter(L"@Name", name);
    return statement.ExecuteScalar() > 0;
}

bool CUserBlockDbUtil::DeleteBlock(int id)
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    if (!database.Open())
        return false;
    CSqliteTransaction transaction(database);
    int deleted = 0;
    {
        CSqliteStatement statement(L"Delete From UserBlock Where [UserBlockID] = @Id", &database);
        statement.AddIntParameter(L"@Id", id);
        deleted = statement.ExecuteNonQuery();
    }
    return transaction.Commit() && deleted > 0;
}

int CUserBlockDbUtil::GetLastBlockId()
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(L"Select [UserBlockID] From UserBlock Order By [UserBlockID] Desc Limit 1", &database);
    return statement.ExecuteScalar();
}

bool CUserBlockDbUtil::GetBlockById(int id, CUserBlock& block)
{
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(std::wstring(kUserBlockSelect) + L" Where ub.[UserBlockID] = @Id", &database);
    statement.AddIntParameter(L"@Id", id);
    std::vector<CUserBlock> blocks;
    ReadBlocks(statement, blocks);
    if (blocks.empty())
        return false;
    block = blocks.front();
    return true;
}

void CUserBlockDbUtil::ReadBlocks(CSqliteStatement& statement, std::vector<CUserBlock>& blocks)
{
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        CUserBlock block;
        block.UserBlockID = reader[L"UserBlockID"].ToLong();
        block.Name = reader[L"BlockName"].ToString();
        block.UserBlockCatalogID = reader[L"UserBlockCatalogID"].ToLong();
        block.UserBlockCatalog = reader[L"UserBlockCatalog"].ToString();
        blocks.push_back(std::move(block));
    }
}

void CUserBlockDbUtil::GetBlocksOfCatalog(int catalogId, std::vector<CUserBlock>& blocks)
{
    blocks.clear();
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    std::wstring number;
    {
        CSqliteStatement statement(L"Select [Number] From UserBlockCatalog Where UserBlockCatalogID = @Id", &database);
        statement.AddIntParameter(L"@Id", catalogId);
        number = statement.ExecuteScalarString();
    }
    if (number.empty())
        return;
    CSqliteStatement statement(std::wstring(kUserBlockSelect) +
                                   L" Where ub.UserBlockCatalogId In (Select UserBlockCatalogId From [UserBlockCatalog] "
                                   L"Where [Number] Like @Number Escape '\\')" +
                                   kUserBlockOrder,
                               &database);
    statement.AddTextParameter(L"@Number", CCatalogDbUtil::GetNumberPrefixPattern(number));
    ReadBlocks(statement, blocks);
}

void CUserBlockDbUtil::GetAllBlocks(std::vector<CUserBlock>& blocks)
{
    blocks.clear();
    CSqliteDatabase database(g_strUserBlockDbPath);
    database.Open();
    CSqliteStatement statement(std::wstring(kUserBlockSelect) + kUserBlockOrder, &database);
    ReadBlocks(statement, blocks);
}

bool CUserBlockDbUtil::SetBlockXData(const cad::ObjectId& refId, const CUserBlock& block)
{
    cad::ObjectGuard<cad::Entity> entity(refId, cad::OpenMode::forWrite);
    if (!entity)
        return false;
    cad::Database* pDb = entity->database() ? entity->database() : cad::workingDatabase();
    CXDataUtil::RegApp(pDb, kUserBlockXDataApp);
    const cad::ResBuf data{cad::TypedValue(cad::dxf::kRegAppName, std::wstring(kUserBlockXDataApp)),
                           cad::TypedValue(cad::dxf::kXdInteger16, 1),
                           cad::TypedValue(cad::dxf::kXdInteger32, block.UserBlockCatalogID),
                           cad::TypedValue(cad::dxf::kXdAsciiString, block.Name)};
    return entity->setXData(data) == cad::Status::ok;
}
