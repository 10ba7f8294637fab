/*
 * Reads, searches and writes the other quantity items through one column mapping. Plain reads open
 * a connection of their own for the length of the call, while ReadOtherRDItems uses the caller's.
 * Writes go through CDesignItemWriter, which is handed the row's own insert, update or delete and
 * puts the relations with it.
 */
#include "appcommon/projectdb/COtherRDItemDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDesignItemWriter.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTable.h"

namespace {

// Relations are filed by item id and kind together. A conduit and an other item may both have id
// 7, and the kind keeps an update or delete of one away from the relations of the other.
constexpr int kOtherRDItemType = 5;

const CSqliteTable<COtherRDItem>& OtherRDItemRows()
{
    using R = COtherRDItem;
    // Built on the first call and shared by the later ones. A field added to COtherRDItem has to
    // be paired with its column here to be read or written.
    static const CSqliteTable<R> table(L"OtherRDItem", {L"OtherRDItemID", &R::OtherRDItemID},
                                       {{L"MaterialName", &R::MaterialName},
                                        {L"Spec", &R::Spec},
                                        {L"Unit", &R::Unit},
                                        {L"Formula", &R::Formula},
                                        {L"Remark", &R::Remark},
                                        {L"OtherRDItemCatalogID", &R::OtherRDItemCatalogID}});
    return table;
}

} // namespace

COtherRDItemDbUtil::~COtherRDItemDbUtil() = default;

bool COtherRDItemDbUtil::GetAllOtherRDItems(std::vector<COtherRDItem>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    out = OtherRDItemRows().ReadAll(database);
    return !out.empty();
}

bool COtherRDItemDbUtil::GetOtherRDItemsOfCatalog(int catalogId, std::vector<COtherRDItem>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    const std::vector<COtherRDItem> found =
        OtherRDItemRows().ReadWhere(database, {{L"OtherRDItemCatalogID", catalogId}});
    // Appending keeps what the caller gathered before, so the result speaks of the whole vector:
    // with three items already in it, a catalog without items still gives true.
    out.insert(out.end(), found.begin(), found.end());
    return !out.empty();
}

bool COtherRDItemDbUtil::GetOtherRDItemById(int id, COtherRDItem& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return OtherRDItemRows().ReadById(database, id, out);
}

int COtherRDItemDbUtil::InsertOtherRDItem(const COtherRDItem& item, std::vector<CRDItemDingERelation>& dingERelations,
                                          std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    // The row is inserted on the connection the writer passes in, so that it shares the fate of
    // the relations. No kind is passed to the writer, unlike in an update, so the relations must
    // arrive with RDItemType already set to 5.
    const auto insertRow = [&item](CSqliteDatabase* pDatabase) { return OtherRDItemRows().Insert(*pDatabase, item); };
    return CDesignItemWriter::Insert(insertRow, dingERelations, sbclRelations);
}

bool COtherRDItemDbUtil::UpdateOtherRDItem(const COtherRDItem& item, std::vector<CRDItemDingERelation>& dingERelations,
                                           std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    const auto updateRow = [&item](CSqliteDatabase* pDatabase) {
        // A count of 0 means that no row has the id, which makes the whole update false.
        return OtherRDItemRows().Update(*pDatabase, item) > 0;
    };
    return CDesignItemWriter::Update(updateRow, item.OtherRDItemID, kOtherRDItemType, dingERelations, sbclRelations);
}

bool COtherRDItemDbUtil::DeleteOtherRDItem(int id)
{
    return CDesignItemWriter::Delete(L"Delete From otherRDItem Where otherRDItemId = @ItemID", id, kOtherRDItemType);
}

bool COtherRDItemDbUtil::FindOtherRDItemId(const wchar_t* materialName, const wchar_t* spec, int catalogId, int& id)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    const std::vector<COtherRDItem> found =
        OtherRDItemRows().ReadWhere(database, {{L"MaterialName", std::wstring(materialName ? materialName : L"")},
                                               {L"Spec", std::wstring(spec ? spec : L"")},
                                               {L"OtherRDItemCatalogID", catalogId}});
    // When several rows match, the first one read gives the id; without a match id is set to 0
    // rather than left as it was.
    id = found.empty() ? 0 : found.front().OtherRDItemID;
    return id >= 1;
}

// Because the statement runs on the caller's connection, it also sees changes that connection has
// not committed yet.
void COtherRDItemDbUtil::ReadOtherRDItems(const wchar_t* sql, CSqliteDatabase* db, std::vector<COtherRDItem>& out)
{
    const std::vector<COtherRDItem> rows = OtherRDItemRows().ReadQuery(db, sql);
    out.insert(out.end(), rows.begin(), rows.end());
}
