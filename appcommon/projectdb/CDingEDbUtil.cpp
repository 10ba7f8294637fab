#include "appcommon/projectdb/CDingEDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CRDItemRelationTable.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

namespace {

// Name, Number, Price, Remark, Spec, Unit: the columns every writer binds
// first, in this order.
void AddDingEColumns(CSqliteStatement& statement, const CDingE& dingE)
{
    statement.AddTextParameter(L"@Name", dingE.Name);
    statement.AddTextParameter(L"@Number", dingE.Number);
    statement.AddDoubleParameter(L"@Price", dingE.Price);
    statement.AddTextParameter(L"@Remark", dingE.Remark);
    statement.AddTextParameter(L"@Spec", dingE.Spec);
    statement.AddTextParameter(L"@Unit", dingE.Unit);
}

void DeleteDingERows(CSqliteDatabase& database)
{
    CSqliteStatement(L"Delete From RDItemDingERelation Where DingEID In (Select DingEID From DingE)", &database)
        .ExecuteNonQuery();
    CSqliteStatement(L"Delete From DingE", &database).ExecuteNonQuery();
}

bool InsertDingERows(CSqliteDatabase& database, const std::vector<CDingE>& dingEs)
{
    for (const CDingE& dingE : dingEs) {
        CSqliteStatement statement(L"Insert Into DingE(Name, [Number], Price, Remark, Spec, Unit) Values "
                                   L"(@Name, @Number, @Price, @Remark, @Spec, @Unit)",
                                   &database);
        AddDingEColumns(statement, dingE);
        if (statement.ExecuteNonQuery() < 1)
            return false;
    }
    return true;
}

} // namespace

CDingEDbUtil::~CDingEDbUtil() = default;

bool CDingEDbUtil::GetDingEById(int id, CDingE& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DingE Where DingEID = @DingEId", &database);
    statement.AddIntParameter(L"@DingEId", id);
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    out = ReadDingE(reader);
    out.DingEID = id;
    return true;
}

int CDingEDbUtil::InsertDingE(const CDingE& dingE)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Insert Into DingE(Name, [Number], Price, Remark, Spec, Unit, DingECatalogID) Values "
                               L"(@Name, @Number, @Price, @Remark, @Spec, @Unit, @DingECatalogID)",
                               &database);
    AddDingEColumns(statement, dingE);
    statement.AddIntParameter(L"@DingECatalogID", dingE.DingECatalogID);
    return statement.ExecuteInsert();
}

bool CDingEDbUtil::UpdateDingE(const CDingE& dingE)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update DingE Set Name = @Name, [Number] = @Number, Price = @Price, Remark = @Remark, "
                               L"Spec = @Spec, Unit = @Unit Where DingEId = @DingEID",
                               &database);
    AddDingEColumns(statement, dingE);
    statement.AddIntParameter(L"@DingEID", dingE.DingEID);
    return statement.ExecuteNonQuery() > 0;
}

bool CDingEDbUtil::SetDingECatalog(int dingEId, int catalogId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update DingE Set DingECatalogID = @DingECatalogID Where DingEID = @DingEID",
                               &database);
    statement.AddIntParameter(L"@DingECatalogID", catalogId);
    statement.AddIntParameter(L"@DingEID", dingEId);
    return statement.ExecuteNonQuery() > 0;
}

void CDingEDbUtil::GetAllDingEs(std::vector<CDingE>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    ReadDingEs(L"Select * From DingE", &database, out);
}

bool CDingEDbUtil::GetDingEsOfCatalog(int catalogId, std::vector<CDingE>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DingE Where DingECatalogId = @DingECatalogId", &database);
    statement.AddIntParameter(L"@DingECatalogId", catalogId);
    ReadDingEs(statement, out);
    return !out.empty();
}

bool CDingEDbUtil::DeleteAllDingEs()
{
    CSqliteDatabase database(g_strDatabasePath);
    if (!database.Open())
        return false;
    CSqliteTransaction transaction(database);
    DeleteDingERows(database);
    return transaction.Commit();
}

bool CDingEDbUtil::InsertDingEs(const std::vector<CDingE>& dingEs)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteTransaction transaction(database);
    return InsertDingERows(database, dingEs) && transaction.Commit();
}

bool CDingEDbUtil::ReplaceAllDingEs(const std::vector<CDingE>& dingEs)
{
    CSqliteDatabase database(g_strDatabasePath);
    if (!database.Open())
        return false;
    CSqliteTransaction transaction(database);
    DeleteDingERows(database);
    return InsertDingERows(database, dingEs) && transaction.Commit();
}

bool CDingEDbUtil::DeleteDingE(int dingEId)
{
    return CRDItemRelationTable::DeleteUnlessLinked(CRDItemRelationTable::kDingE, dingEId,
                                                    L"当前定额与以下内容项有关联，请检查后再删除.");
}

void CDingEDbUtil::ReadDingEs(const wchar_t* sql, CSqliteDatabase* pDatabase, std::vector<CDingE>& out)
{
    CSqliteStatement statement(sql ? sql : L"", pDatabase);
    ReadDingEs(statement, out);
}

void CDingEDbUtil::ReadDingEs(CSqliteStatement& statement, std::vector<CDingE>& out)
{
    out.clear();
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read())
        out.push_back(ReadDingE(reader));
}

CDingE CDingEDbUtil::ReadDingE(const CSqliteDataReader& reader)
{
    CDingE dingE;
    dingE.DingEID = reader[L"DingEID"].ToLong();
    dingE.Name = reader[L"Name"].ToString();
    dingE.Number = reader[L"Number"].ToString();
    dingE.Price = reader[L"Price"].ToDouble();
    dingE.Remark = reader[L"Remark"].ToString();
    dingE.Spec = reader[L"Spec"].ToString();
    dingE.Unit = reader[L"Unit"].ToString();
    dingE.DingECatalogID = reader[L"DingECatalogID"].ToLong();
    return dingE;
}
