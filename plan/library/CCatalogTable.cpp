/*
 * Reads and changes the category tables of the library through one class, whose kind selects the
 * table, its id column and the table of its items. Each operation opens its own connection to the
 * database at g_strDatabasePath, builds its SQL from those fixed names and binds the values as
 * parameters. Rows come back as CCatalogNode, which hides the differing id column names from
 * callers. Counting names and finding the highest child number are passed on to CCatalogDbUtil.
 */
#include "plan/library/CCatalogTable.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

namespace {

struct CatalogTableNames {
    const wchar_t* table;
    const wchar_t* idColumn;
    const wchar_t* itemTable;
};

// Indexed by CCatalogTable::Kind; the items refer to a category by a column
// named as the category table's id.
constexpr CatalogTableNames kCatalogTables[] = {
    {L"DeviceCatalog", L"DeviceCatalogID", L"Device"},
    {L"DingECatalog", L"DingECatalogID", L"DingE"},
    {L"SbclCatalog", L"SbclCatalogID", L"SBCL"},
    {L"OtherRDItemCatalog", L"OtherRDItemCatalogID", L"OtherRDItem"},
};

// The kind is used as an index without a range check, so a new kind needs its row at the matching
// place in the table.
const CatalogTableNames& NamesOf(CCatalogTable::Kind kind) { return kCatalogTables[kind]; }

CCatalogNode ReadCatalogNode(const CSqliteDataReader& reader, const wchar_t* idColumn)
{
    // Only the id column differs between the tables; Number and Name are called the same in each.
    return {static_cast<int>(reader[idColumn].ToLong()), reader[L"Number"].ToString(), reader[L"Name"].ToString()};
}

bool ReadFirstCatalogNode(CSqliteStatement& statement, const wchar_t* idColumn, CCatalogNode& catalog)
{
    CSqliteDataReader& reader = statement.ExecuteReader();
    // Without a row the caller's node stays untouched, so it is meaningful only when true is
    // returned.
    if (!reader.Read())
        return false;
    catalog = ReadCatalogNode(reader, idColumn);
    return true;
}

} // namespace

CCatalogTable::CCatalogTable(Kind kind) : m_kind(kind) {}

CCatalogTable::~CCatalogTable() = default;

void CCatalogTable::ReadAll(std::vector<CCatalogNode>& catalogs) const
{
    const CatalogTableNames& names = NamesOf(m_kind);
    // Cleared before the database is opened, so results of an earlier call do not mix with the new
    // rows.
    catalogs.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // The statement refers to the database, which is declared first and therefore destroyed last;
    // the other methods keep the same order.
    CSqliteStatement statement(std::wstring(L"Select * From ") + names.table + L" Order By [Number]", &database);
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read())
        catalogs.push_back(ReadCatalogNode(reader, names.idColumn));
}

bool CCatalogTable::ReadById(int id, CCatalogNode& catalog) const
{
    const CatalogTableNames& names = NamesOf(m_kind);
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Table and column names cannot be bound as SQL parameters, so they are joined into the text
    // from the constant table, while the id is bound.
    CSqliteStatement statement(std::wstring(L"Select * From ") + names.table + L" Where " + names.idColumn + L" = @Id",
                               &database);
    statement.AddIntParameter(L"@Id", id);
    return ReadFirstCatalogNode(statement, names.idColumn, catalog);
}

bool CCatalogTable::ReadByNumber(const std::wstring& number, CCatalogNode& catalog) const
{
    const CatalogTableNames& names = NamesOf(m_kind);
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(std::wstring(L"Select * From ") + names.table + L" Where [Number] = @Number",
                               &database);
    statement.AddTextParameter(L"@Number", number);
    return ReadFirstCatalogNode(statement, names.idColumn, catalog);
}

// The node's Id is not used; the caller gets the result of ExecuteInsert instead.
int CCatalogTable::Insert(const CCatalogNode& catalog) const
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(std::wstring(L"Insert Into ") + NamesOf(m_kind).table +
                                   L"(Name, [Number]) Values (@Name, @Number)",
                               &database);
    statement.AddTextParameter(L"@Name", catalog.Name);
    statement.AddTextParameter(L"@Number", catalog.Number);
    return statement.ExecuteInsert();
}

// Only Name is written. The node's Number is ignored, so the category keeps its place in the
// numbering.
bool CCatalogTable::Rename(const CCatalogNode& catalog) const
{
    const CatalogTableNames& names = NamesOf(m_kind);
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(std::wstring(L"Update ") + names.table + L" Set Name = @Name Where " +
                                   names.idColumn + L" = @Id",
                               &database);
    statement.AddTextParameter(L"@Name", catalog.Name);
    statement.AddIntParameter(L"@Id", catalog.Id);
    // False means that no row had this id.
    return statement.ExecuteNonQuery() > 0;
}

// The statement names only the category table and does not look at its items; HasItems answers
// separately whether some still refer to the category.
bool CCatalogTable::Delete(int id) const
{
    const CatalogTableNames& names = NamesOf(m_kind);
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(std::wstring(L"Delete From ") + names.table + L" Where " + names.idColumn + L" = @Id",
                               &database);
    statement.AddIntParameter(L"@Id", id);
    return statement.ExecuteNonQuery() > 0;
}

bool CCatalogTable::HasItems(int id) const
{
    const CatalogTableNames& names = NamesOf(m_kind);
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // The item table is filtered by the category's id column. For devices this gives "Select
    // Count(1) From Device Where DeviceCatalogID = @Id", so items filed under other categories,
    // subcategories included, do not count.
    CSqliteStatement statement(std::wstring(L"Select Count(1) From ") + names.itemTable + L" Where " +
                                   names.idColumn + L" = @Id",
                               &database);
    statement.AddIntParameter(L"@Id", id);
    return statement.ExecuteScalar() > 0;
}

int CCatalogTable::GetMaxChildNumber(const std::wstring& parentNumber) const
{
    return CCatalogDbUtil::GetMaxChildNumber(g_strDatabasePath, NamesOf(m_kind).table, parentNumber);
}

int CCatalogTable::GetSameNameCount(const std::wstring& number, const std::wstring& name) const
{
    return CCatalogDbUtil::GetSameNameCount(g_strDatabasePath, NamesOf(m_kind).table, number, name);
}
