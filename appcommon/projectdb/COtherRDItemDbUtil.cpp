#include "appcommon/projectdb/COtherRDItemDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDesignItemWriter.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

namespace {

constexpr int kOtherRDItemType = 5;

// materialName, spec, unit, formula, remark, the catalog id: the columns of
// both writers, in this order.
void AddOtherRDItemColumns(CSqliteStatement& statement, const COtherRDItem& item)
{
    statement.AddTextParameter(L"@materialName", item.MaterialName);
    statement.AddTextParameter(L"@spec", item.Spec);
    statement.AddTextParameter(L"@unit", item.Unit);
    statement.AddTextParameter(L"@formula", item.Formula);
    statement.AddTextParameter(L"@remark", item.Remark);
    statement.AddIntParameter(L"@otherRDItemCatalogId", item.OtherRDItemCatalogID);
}

COtherRDItem ReadOtherRDItemRow(const CSqliteDataReader& reader)
{
    COtherRDItem item;
    item.OtherRDItemID = reader[L"OtherRDItemID"].ToLong();
    item.MaterialName = reader[L"MaterialName"].ToString();
    item.Spec = reader[L"Spec"].ToString();
    item.Unit = reader[L"Unit"].ToString();
    item.Formula = reader[L"Formula"].ToString();
    item.Remark = reader[L"Remark"].ToString();
    item.OtherRDItemCatalogID = reader[L"OtherRDItemCatalogID"].ToLong();
    return item;
}

} // namespace

COtherRDItemDbUtil::~COtherRDItemDbUtil() = default;

bool COtherRDItemDbUtil::GetAllOtherRDItems(std::vector<COtherRDItem>& out)
{
    out.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    ReadOtherRDItems(L"Select * From otherRDItem", &database, out);
    return !out.empty();
}

bool COtherRDItemDbUtil::GetOtherRDItemsOfCatalog(int catalogId, std::vector<COtherRDItem>& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From OtherRDItem Where OtherRDItemCatalogId = @OtherRDItemCatalogId",
                               &database);
    statement.AddIntParameter(L"@OtherRDItemCatalogId", catalogId);
    ReadOtherRDItems(statement, out);
    return !out.empty();
}

bool COtherRDItemDbUtil::GetOtherRDItemById(int id, COtherRDItem& out)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From otherRDItem Where otherRDItemId = @otherRDItemId", &database);
    statement.AddIntParameter(L"@otherRDItemId", id);
    CSqliteDataReader& reader = statement.ExecuteReader();
    if (!reader.Read())
        return false;
    out = ReadOtherRDItemRow(reader);
    out.OtherRDItemID = id;
    return true;
}

int COtherRDItemDbUtil::InsertOtherRDItem(const COtherRDItem& item, std::vector<CRDItemDingERelation>& dingERelations,
                                          std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    const auto insertRow = [&item](CSqliteDatabase* pDatabase) {
        CSqliteStatement statement(L"Insert Into otherRDItem(materialName, spec,unit,formula,remark, "
                                   L"otherRDItemCatalogId) Values (@materialName, @spec, "
                                   L"@unit,@formula,@remark,@otherRDItemCatalogId)",
                                   pDatabase);
        AddOtherRDItemColumns(statement, item);
        return statement.ExecuteInsert();
    };
    return CDesignItemWriter::Insert(insertRow, dingERelations, sbclRelations);
}

bool COtherRDItemDbUtil::UpdateOtherRDItem(const COtherRDItem& item, std::vector<CRDItemDingERelation>& dingERelations,
                                           std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    const auto updateRow = [&item](CSqliteDatabase* pDatabase) {
        CSqliteStatement statement(L"Update otherRDItem Set materialName = @materialName, spec = @spec, unit= "
                                   L"@unit,formula = @formula,remark = @remark,otherRDItemCatalogId = "
                                   L"@otherRDItemCatalogId Where otherRDItemId = @otherRDItemId",
                                   pDatabase);
        AddOtherRDItemColumns(statement, item);
        statement.AddIntParameter(L"@otherRDItemId", item.OtherRDItemID);
        return statement.ExecuteNonQuery() > 0;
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
    CSqliteStatement statement(L"Select OtherRDItemID From OtherRDItem Where [MaterialName] = @MaterialName And "
                               L"[Spec] = @Spec And [OtherRDItemCatalogID] = @OtherRDItemCatalogID",
                               &database);
    statement.AddTextParameter(L"@MaterialName", materialName ? materialName : L"");
    statement.AddTextParameter(L"@Spec", spec ? spec : L"");
    statement.AddIntParameter(L"@OtherRDItemCatalogID", catalogId);
    id = statement.ExecuteScalar();
    return id >= 1;
}

void COtherRDItemDbUtil::ReadOtherRDItems(const wchar_t* sql, CSqliteDatabase* pDatabase,
                                          std::vector<COtherRDItem>& out)
{
    CSqliteStatement statement(sql ? sql : L"", pDatabase);
    ReadOtherRDItems(statement, out);
}

void COtherRDItemDbUtil::ReadOtherRDItems(CSqliteStatement& statement, std::vector<COtherRDItem>& out)
{
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read())
        out.push_back(ReadOtherRDItemRow(reader));
}
