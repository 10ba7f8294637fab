/*
 * Reads and changes user blocks by two routes. Inserts, updates and deletes go through
 * InTransaction and a column mapping of the block table alone. Listings run a join with the
 * catalogue table, and ReadListedRows turns their rows into blocks that also carry the catalogue's
 * name. ReadListing works on the caller's connection, while the other public methods open one of
 * their own.
 */
#include "userblock/db/CUserBlockTable.h"

#include "userblock/UserBlockGlobals.h"
#include "userblock/db/CUserBlockCatalogTable.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTable.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

namespace {

const CSqliteTable<CUserBlock>& UserBlocks()
{
    // UserBlockCatalog is not mapped, since that name comes from the joined table; writing a block
    // stores only the catalogue's id.
    static const CSqliteTable<CUserBlock> table(
        L"UserBlock", {L"UserBlockID", &CUserBlock::UserBlockID},
        {{L"Name", &CUserBlock::Name}, {L"UserBlockCatalogID", &CUserBlock::UserBlockCatalogID}});
    return table;
}

// The listing reads the block's Name as BlockName and its catalogue's as
// UserBlockCatalog.
const std::wstring kUserBlockListing =
    std::wstring(L"Select ub.[UserBlockID], ub.[Name] As BlockName, ub.[UserBlockCatalogID], c.[Name] As "
                 L"UserBlockCatalog From (UserBlock As ub Inner Join ") +
    CUserBlockCatalogTable::kTable + L" As c On ub.[UserBlockCatalogID] = c.[UserBlockCatalogID])";
// Kept apart from the listing because a Where clause may have to stand between the two; the
// leading blank separates it from the text before it.
constexpr const wchar_t* kUserBlockOrder = L" Order By ub.[UserBlockID]";

std::vector<CUserBlock> ReadListedRows(CSqliteStatement& statement)
{
    std::vector<CUserBlock> blocks;
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        CUserBlock block;
        // Columns are found by name, so a statement passed to ReadListing must use these four
        // names but may give them in any order.
        block.UserBlockID = reader[L"UserBlockID"].ToLong();
        block.Name = reader[L"BlockName"].ToString();
        block.UserBlockCatalogID = reader[L"UserBlockCatalogID"].ToLong();
        block.UserBlockCatalog = reader[L"UserBlockCatalog"].ToString();
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// The user block database, opened for one operation.
class UserBlockDatabase : public CSqliteDatabase {
public:
    UserBlockDatabase() : CSqliteDatabase(g_strUserBlockDbPath) { Open(); }
};

// The change of one statement in a transaction of its own; -1 when it or
// the commit failed (or the file did not open).
template <class Change> int InTransaction(Change change)
{
    UserBlockDatabase database;
    if (!database.IsOpen())
        return -1;
    CSqliteTransaction transaction(database);
    // The change must run on the database it is given, because the transaction belongs to that
    // connection.
    const int result = change(database);
    // A result counts only once committed: an insert that gave id 12 still returns -1 when Commit
    // fails.
    return transaction.Commit() ? result : -1;
}

} // namespace

CUserBlockTable::~CUserBlockTable() = default;

bool CUserBlockTable::HasName(const std::wstring& name)
{
    UserBlockDatabase database;
    return UserBlocks().Count(database, L"Name", name) > 0;
}

int CUserBlockTable::LastId()
{
    UserBlockDatabase database;
    return UserBlocks().LastId(database);
}

int CUserBlockTable::Insert(const CUserBlock& block)
{
    const int id = InTransaction([&block](CSqliteDatabase& database) { return UserBlocks().Insert(database, block); });
    // InTransaction's -1 is turned into 0, so callers have a single value for a failed insert.
    return id > 0 ? id : 0;
}

bool CUserBlockTable::Update(const CUserBlock& block)
{
    return InTransaction([&block](CSqliteDatabase& database) { return UserBlocks().Update(database, block); }) > 0;
}

bool CUserBlockTable::Delete(int id)
{
    return InTransaction([id](CSqliteDatabase& database) { return UserBlocks().Delete(database, id); }) > 0;
}

bool CUserBlockTable::ReadListed(int id, CUserBlock& block)
{
    UserBlockDatabase database;
    CSqliteStatement statement(kUserBlockListing + L" Where ub.[UserBlockID] = @Id", &database);
    statement.AddIntParameter(L"@Id", id);
    std::vector<CUserBlock> blocks = ReadListedRows(statement);
    if (blocks.empty())
        return false;
    block = std::move(blocks.front());
    return true;
}

std::vector<CUserBlock> CUserBlockTable::ReadAllListed()
{
    UserBlockDatabase database;
    CSqliteStatement statement(kUserBlockListing + kUserBlockOrder, &database);
    return ReadListedRows(statement);
}

// With "01" the blocks of catalogues 01, 0102 and 010203 are listed, those of 02 are not.
std::vector<CUserBlock> CUserBlockTable::ReadListedBelow(const std::wstring& catalogNumber)
{
    UserBlockDatabase database;
    // The inner Select picks the catalogues by Number, the outer filter the blocks in them. The
    // C++ text '\\' is one backslash in SQL, which makes a % or _ after it in the pattern an
    // ordinary character.
    CSqliteStatement statement(kUserBlockListing + L" Where ub.UserBlockCatalogId In (Select UserBlockCatalogId From [" +
                                   CUserBlockCatalogTable::kTable +
                                   L"] Where [Number] Like @Number Escape '\\')" + kUserBlockOrder,
                               &database);
    // Bound as a parameter, so a quote in the number stays part of the value and cannot end the
    // SQL text.
    statement.AddTextParameter(L"@Number", CCatalogDbUtil::GetNumberPrefixPattern(catalogNumber));
    return ReadListedRows(statement);
}

std::vector<CUserBlock> CUserBlockTable::ReadListing(CSqliteDatabase& database, const wchar_t* sql)
{
    // A null pointer is replaced before the statement is built, so its constructor gets a real
    // text either way.
    CSqliteStatement statement(sql ? sql : L"", &database);
    return ReadListedRows(statement);
}
