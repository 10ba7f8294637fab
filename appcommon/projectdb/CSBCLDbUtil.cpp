#include "appcommon/projectdb/CSBCLDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CRDItemRelationTable.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

namespace {

// Formula, Name, Remark, Spec, Unit, SbclCatalogID: the columns both
// writers bind first, in this order.
void AddSBCLColumns(CSqliteStatement& statement, const CSBCL& sbcl)
{
    statement.AddTextParameter(L"@Formula", sbcl.Formula);
    statement.AddTextParameter(L"@Name", sbcl.Name);
    statement.AddTextParameter(L"@Remark", sbcl.Remark);
    statement.AddTextParameter(L"@Spec", sbcl.Spec);
    statement.AddTextParameter(L"@Unit", sbcl.Unit);
    statement.AddIntParameter(L"@SbclCatalogID", sbcl.SbclCatalogID);
}

} // namespace

CSBCLDbUtil::~CSBCLDbUtil() = default;

bool CSBCLDbUtil::GetSBCLById(int id, CSBCL& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From SBCL Where SBCLID = @SBCLId", &database);
    statement.AddIntParameter(L"@SBCLId", id);
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    out = ReadSBCL(reader);
    out.SBCLID = id;
    return true;
}

bool CSBCLDbUtil::GetAllSBCLs(std::vector<CSBCL>& out)
{
    out.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    ReadSBCLs(L"Select * From SBCL", &database, out);
    return !out.empty();
}

bool CSBCLDbUtil::GetSBCLsOfCatalog(int catalogId, std::vector<CSBCL>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From SBCL Where SbclCatalogID = @SbclCatalogID", &database);
    statement.AddIntParameter(L"@SbclCatalogID", catalogId);
    ReadSBCLs(statement, out);
    return !out.empty();
}

int CSBCLDbUtil::InsertSBCL(const CSBCL& sbcl)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Insert Into SBCL(Formula, Name, Remark, Spec, Unit, SbclCatalogID) Values "
                               L"(@Formula, @Name, @Remark, @Spec, @Unit, @SbclCatalogID)",
                               &database);
    AddSBCLColumns(statement, sbcl);
    return statement.ExecuteInsert();
}

bool CSBCLDbUtil::UpdateSBCL(const CSBCL& sbcl)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update SBCL Set Formula = @Formula, Name = @Name, Remark = @Remark, Spec = @Spec, "
                               L"Unit = @Unit, SbclCatalogID = @SbclCatalogID Where SBCLId = @SBCLId",
                               &database);
    AddSBCLColumns(statement, sbcl);
    statement.AddIntParameter(L"@SBCLId", sbcl.SBCLID);
    return statement.ExecuteNonQuery() > 0;
}

bool CSBCLDbUtil::HasSBCLsInCatalog(int catalogId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select Count(1) From SBCL Where SbclCatalogID = @SbclCatalogID", &database);
    statement.AddIntParameter(L"@SbclCatalogID", catalogId);
    return statement.ExecuteScalar() >= 1;
}

// SBCLID <> 0 leaves no material out: ids start at 1.
bool CSBCLDbUtil::ExistsSBCL(int excludeId, const wchar_t* name, const wchar_t* spec)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(
        L"Select Count(*) From SBCL Where SBCLID <> @SBCLID And [Name] = @Name And [Spec] = @Spec", &database);
    statement.AddIntParameter(L"@SBCLID", excludeId < 1 ? 0 : excludeId);
    statement.AddTextParameter(L"@Name", name ? name : L"");
    statement.AddTextParameter(L"@Spec", spec ? spec : L"");
    return statement.ExecuteScalar() >= 1;
}

bool CSBCLDbUtil::DeleteSBCL(int sbclId)
{
    return CRDItemRelationTable::DeleteUnlessLinked(CRDItemRelationTable::kSBCL, sbclId,
                                                    L"当前设备材料与以下内容项有关联，请检查后再删除.");
}

void CSBCLDbUtil::ReadSBCLs(const wchar_t* sql, CSqliteDatabase* pDatabase, std::vector<CSBCL>& out)
{
    CSqliteStatement statement(sql ? sql : L"", pDatabase);
    ReadSBCLs(statement, out);
}

void CSBCLDbUtil::ReadSBCLs(CSqliteStatement& statement, std::vector<CSBCL>& out)
{
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read())
        out.push_back(ReadSBCL(reader));
}

CSBCL CSBCLDbUtil::ReadSBCL(const CSqliteDataReader& reader)
{
    CSBCL sbcl;
    sbcl.SBCLID = reader[L"SBCLID"].ToLong();
    sbcl.Formula = reader[L"Formula"].ToString();
    sbcl.Name = reader[L"Name"].ToString();
    sbcl.Remark = reader[L"Remark"].ToString();
    sbcl.Spec = reader[L"Spec"].ToString();
    sbcl.Unit = reader[L"Unit"].ToString();
    sbcl.SbclCatalogID = reader[L"SbclCatalogID"].ToLong();
    return sbcl;
}
