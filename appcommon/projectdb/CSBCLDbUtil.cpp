/*
 * Reads and writes material rows through one shared table description, SbclRows, which ties column
 * names to members of the record. Calls that take no database open their own connection for the
 * one operation, while ReadSBCLs works on the caller's and ReadSBCL on a reader's current row.
 * Deleting goes through the relation table code instead, so a material with links stays.
 */
#include "appcommon/projectdb/CSBCLDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CRDItemRelationTable.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTable.h"

#include <algorithm>

namespace {

// Built on the first call and reused after that. RFormula is not listed because it is no column of
// the table.
const CSqliteTable<CSBCL>& SbclRows()
{
    using R = CSBCL;
    static const CSqliteTable<R> table(L"SBCL", {L"SBCLID", &R::SBCLID},
                                       {{L"Formula", &R::Formula},
                                        {L"Name", &R::Name},
                                        {L"Remark", &R::Remark},
                                        {L"Spec", &R::Spec},
                                        {L"Unit", &R::Unit},
                                        {L"SbclCatalogID", &R::SbclCatalogID}});
    return table;
}

} // namespace

CSBCLDbUtil::~CSBCLDbUtil() = default;

bool CSBCLDbUtil::GetSBCLById(int id, CSBCL& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSBCL sbcl;
    // Reads into a local record, so out changes only once a row was found.
    if (!SbclRows().ReadById(database, id, sbcl))
        return false;
    out = sbcl;
    return true;
}

bool CSBCLDbUtil::GetAllSBCLs(std::vector<CSBCL>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    out = SbclRows().ReadAll(database);
    return !out.empty();
}

bool CSBCLDbUtil::GetSBCLsOfCatalog(int catalogId, std::vector<CSBCL>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    const std::vector<CSBCL> found = SbclRows().ReadWhere(database, {{L"SbclCatalogID", catalogId}});
    // Rows are appended and the test looks at the whole list, so a list that already held
    // materials gives true even when the catalog has none.
    out.insert(out.end(), found.begin(), found.end());
    return !out.empty();
}

int CSBCLDbUtil::InsertSBCL(const CSBCL& sbcl)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return SbclRows().Insert(database, sbcl);
}

bool CSBCLDbUtil::UpdateSBCL(const CSBCL& sbcl)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return SbclRows().Update(database, sbcl) > 0;
}

bool CSBCLDbUtil::HasSBCLsInCatalog(int catalogId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    return SbclRows().Count(database, L"SbclCatalogID", catalogId) >= 1;
}

bool CSBCLDbUtil::ExistsSBCL(int excludeId, const wchar_t* name, const wchar_t* spec)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // A null name or spec is searched for as an empty text.
    const std::vector<CSBCL> same =
        SbclRows().ReadWhere(database, {{L"Name", std::wstring(name ? name : L"")}, {L"Spec", std::wstring(spec ? spec : L"")}});
    // A plain count would not do, since a record being edited matches itself: with excludeId 7, a
    // match on 7 alone gives false, on 7 and 9 true.
    return std::any_of(same.begin(), same.end(), [excludeId](const CSBCL& sbcl) { return sbcl.SBCLID != excludeId; });
}

bool CSBCLDbUtil::DeleteSBCL(int sbclId)
{
    return CRDItemRelationTable::DeleteUnlessLinked(CRDItemRelationTable::kSBCL, sbclId,
                                                    L"当前设备材料与以下内容项有关联，请检查后再删除.");
}

void CSBCLDbUtil::ReadSBCLs(const wchar_t* sql, CSqliteDatabase* db, std::vector<CSBCL>& out)
{
    const std::vector<CSBCL> rows = SbclRows().ReadQuery(db, sql);
    out.insert(out.end(), rows.begin(), rows.end());
}

CSBCL CSBCLDbUtil::ReadSBCL(const CSqliteDataReader& reader)
{
    CSBCL sbcl;
    SbclRows().ReadRow(reader, sbcl);
    return sbcl;
}
