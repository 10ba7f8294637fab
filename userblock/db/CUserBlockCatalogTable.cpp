/*
 * Carries catalogue rows between the database and CUserBlockCatalog objects. Each method makes a
 * database object of its own and hands it to the one shared column mapping, so no connection or
 * transaction spans two calls. A caller that reads and then writes therefore works in two separate
 * steps, between which the file may change.
 */
#include "userblock/db/CUserBlockCatalogTable.h"

#include "userblock/UserBlockGlobals.h"

#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTable.h"

namespace {

constexpr const wchar_t* kCatalogNumber = L"Number";

const CSqliteTable<CUserBlockCatalog>& UserBlockCatalogs()
{
    // Built at the first call and kept from then on. The id column is named apart from the value
    // columns, each of which is paired with the member it fills.
    static const CSqliteTable<CUserBlockCatalog> table(
        CUserBlockCatalogTable::kTable, {L"UserBlockCatalogID", &CUserBlockCatalog::UserBlockCatalogID},
        {{L"Name", &CUserBlockCatalog::Name}, {kCatalogNumber, &CUserBlockCatalog::Number}});
    return table;
}

// The user block database, opened for one operation.
class UserBlockCatalogDatabase : public CSqliteDatabase {
public:
    UserBlockCatalogDatabase() : CSqliteDatabase(g_strUserBlockDbPath) { Open(); }
};

} // namespace

CUserBlockCatalogTable::~CUserBlockCatalogTable() = default;

std::vector<CUserBlockCatalog> CUserBlockCatalogTable::ReadAll()
{
    UserBlockCatalogDatabase database;
    return UserBlockCatalogs().ReadAll(database, kCatalogNumber);
}

bool CUserBlockCatalogTable::ReadById(int id, CUserBlockCatalog& catalog)
{
    UserBlockCatalogDatabase database;
    return UserBlockCatalogs().ReadById(database, id, catalog);
}

bool CUserBlockCatalogTable::ReadByNumber(const std::wstring& number, CUserBlockCatalog& catalog)
{
    UserBlockCatalogDatabase database;
    return UserBlockCatalogs().ReadFirst(database, kCatalogNumber, number, catalog);
}

std::wstring CUserBlockCatalogTable::ReadNumber(int id)
{
    UserBlockCatalogDatabase database;
    return UserBlockCatalogs().ReadText(database, id, kCatalogNumber);
}

int CUserBlockCatalogTable::Insert(const CUserBlockCatalog& catalog)
{
    UserBlockCatalogDatabase database;
    return UserBlockCatalogs().Insert(database, catalog);
}

bool CUserBlockCatalogTable::Update(const CUserBlockCatalog& catalog)
{
    UserBlockCatalogDatabase database;
    // The row count becomes a yes or no: an id without a row changes 0 rows and gives false.
    return UserBlockCatalogs().Update(database, catalog) > 0;
}

bool CUserBlockCatalogTable::Delete(int id)
{
    UserBlockCatalogDatabase database;
    return UserBlockCatalogs().Delete(database, id) > 0;
}
