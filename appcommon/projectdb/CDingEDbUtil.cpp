/*
 * Reads and writes pricing norms through one static description that ties columns to CDingE
 * fields. Single-row and list calls open a connection of their own, while ReadDingEs and ReadDingE
 * work on what the caller has open. The bulk calls add a transaction and share DeleteDingERows and
 * InsertDingERows, so ReplaceAllDingEs does in one transaction what DeleteAllDingEs and
 * InsertDingEs do in two.
 */
#include "appcommon/projectdb/CDingEDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CRDItemRelationTable.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTable.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

namespace {

const CSqliteTable<CDingE>& DingERows()
{
    using R = CDingE;
    // Built on the first call and shared by later ones. RFormula is absent because it is no
    // column; a field added to CDingE is neither read nor stored until it is listed here.
    static const CSqliteTable<R> table(L"DingE", {L"DingEID", &R::DingEID},
                                       {{L"Name", &R::Name},
                                        {L"Number", &R::Number},
                                        {L"Price", &R::Price},
                                        {L"Remark", &R::Remark},
                                        {L"Spec", &R::Spec},
                                        {L"Unit", &R::Unit},
                                        {L"DingECatalogID", &R::DingECatalogID}});
    return table;
}

// The columns an import and an edit write: the catalog is kept.
const std::initializer_list<const wchar_t*> kDingEOwnColumns = {L"Name", L"Number", L"Price",
                                                                 L"Remark", L"Spec", L"Unit"};

void DeleteDingERows(CSqliteDatabase& database)
{
    // The relations must go first: the subquery finds them through the ids still in DingE. Once
    // the norms are deleted it would match nothing and the relations would stay behind.
    CSqliteStatement(L"Delete From RDItemDingERelation Where DingEID In (Select DingEID From DingE)", &database)
        .ExecuteNonQuery();
    CSqliteStatement(L"Delete From DingE", &database).ExecuteNonQuery();
}

bool InsertDingERows(CSqliteDatabase& database, const std::vector<CDingE>& dingEs)
{
    // Stops at the first norm that gets no id; the caller then skips its commit, which drops the
    // rows already inserted. An empty list counts as success.
    for (const CDingE& dingE : dingEs)
        if (DingERows().Insert(database, dingE, kDingEOwnColumns) < 1)
            return false;
    return true;
}

} // namespace

CDingEDbUtil::~CDingEDbUtil() = default;

bool CDingEDbUtil::GetDingEById(int id, CDingE& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Read into a local, so a failed read cannot leave the caller's record half filled.
    CDingE dingE;
    if (!DingERows().ReadById(database, id, dingE))
        return false;
    out = dingE;
    return true;
}

int CDingEDbUtil::InsertDingE(const CDingE& dingE)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return DingERows().Insert(database, dingE);
}

bool CDingEDbUtil::UpdateDingE(const CDingE& dingE)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return DingERows().Update(database, dingE, kDingEOwnColumns) > 0;
}

bool CDingEDbUtil::SetDingECatalog(int dingEId, int catalogId)
{
    // A mostly blank record is enough: only the column named in the update is written, so the
    // empty name and zero price never reach the row.
    CDingE dingE;
    dingE.DingEID = dingEId;
    dingE.DingECatalogID = catalogId;
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return DingERows().Update(database, dingE, {L"DingECatalogID"}) > 0;
}

void CDingEDbUtil::GetAllDingEs(std::vector<CDingE>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    out = DingERows().ReadAll(database);
}

bool CDingEDbUtil::GetDingEsOfCatalog(int catalogId, std::vector<CDingE>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // The list is replaced even when the result is false, so an empty catalog leaves it empty.
    out = DingERows().ReadWhere(database, {{L"DingECatalogID", catalogId}});
    return !out.empty();
}

bool CDingEDbUtil::DeleteAllDingEs()
{
    CSqliteDatabase database(g_strDatabasePath);
    if (!database.Open())
        return false;
    CSqliteTransaction transaction(database);
    DeleteDingERows(database);
    // DeleteDingERows reports nothing itself; a failed delete shows in the result of Commit.
    return transaction.Commit();
}

bool CDingEDbUtil::InsertDingEs(const std::vector<CDingE>& dingEs)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteTransaction transaction(database);
    // Commit runs only when every insert succeeded. Otherwise the transaction goes out of scope
    // uncommitted.
    return InsertDingERows(database, dingEs) && transaction.Commit();
}

bool CDingEDbUtil::ReplaceAllDingEs(const std::vector<CDingE>& dingEs)
{
    CSqliteDatabase database(g_strDatabasePath);
    if (!database.Open())
        return false;
    CSqliteTransaction transaction(database);
    // The relations to design items go with the old norms and are not rebuilt, even for a norm
    // that is also in the new list.
    DeleteDingERows(database);
    return InsertDingERows(database, dingEs) && transaction.Commit();
}

bool CDingEDbUtil::DeleteDingE(int dingEId)
{
    // The link check and the delete are both left to the relation table; this text introduces the
    // linked items in its message.
    return CRDItemRelationTable::DeleteUnlessLinked(CRDItemRelationTable::kDingE, dingEId,
                                                    L"当前定额与以下内容项有关联，请检查后再删除.");
}

void CDingEDbUtil::ReadDingEs(const wchar_t* sql, CSqliteDatabase* db, std::vector<CDingE>& out)
{
    out = DingERows().ReadQuery(db, sql);
}

CDingE CDingEDbUtil::ReadDingE(const CSqliteDataReader& reader)
{
    CDingE dingE;
    DingERows().ReadRow(reader, dingE);
    return dingE;
}
