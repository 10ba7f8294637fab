/*
 * Reads and writes the category rows of four project tables through table descriptions, so the
 * ordinary operations spell out no SQL of their own. The kind held by the object picks the table,
 * its id column and its item table from one list, NodeTable turns that into a description, and a
 * ProjectDatabase living for the one call supplies the connection. The device operations ignore
 * the kind and use a wider description of DeviceCatalog with two more columns. AddDingECatalog
 * stands apart: it works on a path given by the caller and changes the schema with its own
 * statements.
 */
#include "appcommon/projectdb/CCatalogTable.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTable.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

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

constexpr const wchar_t* kNumberColumn = L"Number";
constexpr const wchar_t* kNameColumn = L"Name";

// The enumerator's value is the index, so the list must keep the order of the enum: device is 0
// and gives DeviceCatalog, otherItem is 3 and gives OtherRDItemCatalog.
const CatalogTableNames& NamesOf(CCatalogTable::Kind kind) { return kCatalogTables[kind]; }

// Pairs column names with members of the shared node type, which lets one set of methods serve all
// four tables. It is built anew for each call because the names depend on the kind.
CSqliteTable<CCatalogNode> NodeTable(CCatalogTable::Kind kind)
{
    const CatalogTableNames& names = NamesOf(kind);
    return {names.table,
            {names.idColumn, &CCatalogNode::Id},
            {{kNumberColumn, &CCatalogNode::Number}, {kNameColumn, &CCatalogNode::Name}}};
}

const CSqliteTable<CDeviceCatalog>& DeviceTable()
{
    // Nothing here varies between calls, so the description is built on the first call and shared
    // afterwards.
    static const CSqliteTable<CDeviceCatalog> table(NamesOf(CCatalogTable::device).table,
                                                    {NamesOf(CCatalogTable::device).idColumn,
                                                     &CDeviceCatalog::DeviceCatalogID},
                                                    {{kNumberColumn, &CDeviceCatalog::Number},
                                                     {kNameColumn, &CDeviceCatalog::Name},
                                                     {L"LayerName", &CDeviceCatalog::LayerName},
                                                     {L"SubSystemID", &CDeviceCatalog::SubSystemID}});
    return table;
}

// The project database, opened for one operation.
class ProjectDatabase : public CSqliteDatabase {
public:
    // The path is read at each construction, so a change of g_strDatabasePath takes effect with
    // the next operation.
    ProjectDatabase() : CSqliteDatabase(g_strDatabasePath) { Open(); }
};

} // namespace

CCatalogTable::CCatalogTable(Kind kind) : m_kind(kind) {}

CCatalogTable::~CCatalogTable() = default;

void CCatalogTable::ReadAll(std::vector<CCatalogNode>& catalogs) const
{
    ProjectDatabase database;
    // Numbers sort as text, where a prefix comes before its extensions: "001", "001001", "001002",
    // "002". Code that builds the tree relies on meeting a parent before its children.
    catalogs = NodeTable(m_kind).ReadAll(database, kNumberColumn);
}

bool CCatalogTable::ReadById(int id, CCatalogNode& catalog) const
{
    ProjectDatabase database;
    return NodeTable(m_kind).ReadById(database, id, catalog);
}

bool CCatalogTable::ReadByNumber(const std::wstring& number, CCatalogNode& catalog) const
{
    ProjectDatabase database;
    return NodeTable(m_kind).ReadFirst(database, kNumberColumn, number, catalog);
}

int CCatalogTable::Insert(const CCatalogNode& catalog) const
{
    ProjectDatabase database;
    return NodeTable(m_kind).Insert(database, catalog);
}

bool CCatalogTable::Rename(const CCatalogNode& catalog) const
{
    ProjectDatabase database;
    // Only the Name column is listed, so a differing Number in the record is ignored and the
    // category keeps its place in the tree.
    return NodeTable(m_kind).Update(database, catalog, {kNameColumn}) > 0;
}

bool CCatalogTable::Update(const CCatalogNode& catalog) const
{
    ProjectDatabase database;
    return NodeTable(m_kind).Update(database, catalog) > 0;
}

bool CCatalogTable::Delete(int id) const
{
    ProjectDatabase database;
    return NodeTable(m_kind).Delete(database, id) > 0;
}

bool CCatalogTable::HasItems(int id) const
{
    const CatalogTableNames& names = NamesOf(m_kind);
    // The item table seen through its reference to the category alone.
    const CSqliteTable<CCatalogNode> items(names.itemTable, {names.idColumn, &CCatalogNode::Id}, {});
    ProjectDatabase database;
    // Counts items whose reference equals the id: for dingE and id 5, the DingE rows with
    // DingECatalogID 5. Items of child categories are not counted, so a caller interested in a
    // whole branch must ask for each category in it.
    return items.Count(database, names.idColumn, id) > 0;
}

int CCatalogTable::GetMaxChildNumber(const std::wstring& parentNumber) const
{
    return CCatalogDbUtil::GetMaxChildNumber(g_strDatabasePath, NamesOf(m_kind).table, parentNumber);
}

int CCatalogTable::GetSameNameCount(const std::wstring& number, const std::wstring& name) const
{
    return CCatalogDbUtil::GetSameNameCount(g_strDatabasePath, NamesOf(m_kind).table, number, name);
}

std::vector<CDeviceCatalog> CCatalogTable::ReadDeviceCatalogs()
{
    ProjectDatabase database;
    return DeviceTable().ReadAll(database, kNumberColumn);
}

void CCatalogTable::ReadDeviceCatalogRows(CSqliteDataReader& reader, std::vector<CDeviceCatalog>& catalogs)
{
    // Consumes the caller's reader up to its end and adds to what the vector already holds; the
    // caller clears it if needed.
    while (reader.Read()) {
        CDeviceCatalog catalog;
        DeviceTable().ReadRow(reader, catalog);
        catalogs.push_back(std::move(catalog));
    }
}

bool CCatalogTable::ReadDeviceCatalog(int id, CDeviceCatalog& catalog)
{
    ProjectDatabase database;
    return DeviceTable().ReadById(database, id, catalog);
}

bool CCatalogTable::ReadDeviceCatalogByNumber(const std::wstring& number, CDeviceCatalog& catalog)
{
    ProjectDatabase database;
    return DeviceTable().ReadFirst(database, kNumberColumn, number, catalog);
}

int CCatalogTable::InsertDeviceCatalog(const CDeviceCatalog& catalog)
{
    ProjectDatabase database;
    return DeviceTable().Insert(database, catalog);
}

bool CCatalogTable::UpdateDeviceCatalog(const CDeviceCatalog& catalog)
{
    ProjectDatabase database;
    return DeviceTable().Update(database, catalog) > 0;
}

CCatalogTable::Upgrade CCatalogTable::AddDingECatalog(const std::wstring& databasePath)
{
    CSqliteDatabase database(databasePath);
    if (!database.Open())
        return Upgrade::failed;
    // The table's existence is the only mark of a finished upgrade, which is why a second call on
    // the same database ends here.
    if (database.TableExist("DingECatalog"))
        return Upgrade::current;
    // The steps must be kept together: if the table stayed without DingE's new column, the next
    // call would find the table, answer current and never add the column.
    CSqliteTransaction transaction(database);
    CSqliteStatement(L"Create Table DingECatalog (DingECatalogID Integer Not Null Primary Key Autoincrement, "
                     L"[Number] varchar(50), [Name] varchar(50))",
                     &database)
        .ExecuteNonQuery();
    CSqliteStatement(L"CREATE UNIQUE INDEX idxDingECatalogNumber On DingECatalog ([Number])", &database)
        .ExecuteNonQuery();
    // The first row of a new Autoincrement table gets id 1, and the update of DingE below depends
    // on that. The category must therefore be inserted before any other.
    NodeTable(dingE).Insert(database, {0, L"001", L"初始分类"});
    CSqliteStatement(L"Alter Table [DingE] Add Column DingECatalogID long", &database).ExecuteNonQuery();
    // The added column is Null in all existing rows, so without this step the old norms would
    // belong to no category.
    CSqliteStatement(L"Update DingE Set DingECatalogID = 1", &database).ExecuteNonQuery();
    return transaction.Commit() ? Upgrade::upgraded : Upgrade::failed;
}
