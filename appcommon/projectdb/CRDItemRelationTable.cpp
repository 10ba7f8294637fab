/*
 * Builds and runs the SQL that the two relation tables have in common: a Target gives the table
 * and column names, and an item kind number picks the item table. Names are pasted into the SQL
 * text because SQLite cannot bind identifiers, while ids and kinds are bound as parameters.
 * Deleting a target row first asks for its linked items and goes ahead only when there are none.
 * The grid helpers share one layout, headers in row 0 and running numbers in column 0, so data
 * starts at row 1 and column 1.
 */
#include "appcommon/projectdb/CRDItemRelationTable.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CRefusalUtil.h"
#include "host/platform/Format.h"
#include "host/ui/Grid.h"

#include <utility>

namespace {

// A design item kind with an item table: where its rows are, the column
// that names an item, and the kind's texts.
struct RelationItemKind {
    const wchar_t* itemTable;
    const wchar_t* idColumn;
    const wchar_t* nameColumn;
    const wchar_t* typeName;
    const wchar_t* listingText;
};

// The position is the kind number less kFirstItemType, so kind 2 is entry 1, Cable. The order must
// stay, and the number of entries must match kFirstItemType to kLastItemType, or
// RelationItemKindOf would pick a wrong entry or run past the end.
constexpr RelationItemKind kRelationItemKinds[] = {
    {L"Device", L"DeviceID", L"Name", L"设备", L"设备"},
    {L"Cable", L"CableID", L"Name", L"线缆", L"线缆"},
    {L"Bridge", L"BridgeID", L"Name", L"线槽", L"线槽"},
    {L"Pipe", L"PipeID", L"Name", L"防护管", L"防护管线"},
    {L"OtherRDItem", L"OtherRDItemID", L"MaterialName", L"其他", L"其他工程量"},
};

const RelationItemKind* RelationItemKindOf(int itemType)
{
    if (itemType < CRDItemRelationTable::kFirstItemType || itemType > CRDItemRelationTable::kLastItemType)
        return nullptr;
    return &kRelationItemKinds[itemType - CRDItemRelationTable::kFirstItemType];
}

// Starts with the table name, so the same text fits behind both "Delete From " and "Select
// Count(1) From "; the caller must bind @RDItemType and @RDItemID.
std::wstring ItemCondition(const CRDItemRelationTable::Target& target)
{
    return std::wstring(target.relationTable) + L" Where RDItemType = @RDItemType And RDItemID = @RDItemID";
}

// The name of an item of a kind with an item table; empty when its row is
// gone.
std::wstring RelatedItemName(const RelationItemKind& kind, int itemId, CSqliteDatabase* pDatabase)
{
    CSqliteStatement statement(std::wstring(L"Select [") + kind.nameColumn + L"] From " + kind.itemTable +
                                   L" Where " + kind.idColumn + L" = @ItemID",
                               pDatabase);
    statement.AddIntParameter(L"@ItemID", itemId);
    return statement.ExecuteScalarString();
}

} // namespace

// targetIdColumn has to name a column of both tables: GetItemsOfTarget filters the relation table
// by it, DeleteUnlessLinked the target table.
const CRDItemRelationTable::Target CRDItemRelationTable::kDingE = {L"RDItemDingERelation", L"DingE", L"DingEID"};
const CRDItemRelationTable::Target CRDItemRelationTable::kSBCL = {L"RDItemSBCLRelation", L"SBCL", L"SBCLID"};

std::wstring CRDItemRelationTable::GetItemTypeName(int itemType)
{
    const RelationItemKind* kind = RelationItemKindOf(itemType);
    return kind ? kind->typeName : L"";
}

std::wstring CRDItemRelationTable::GetItemTypeListingText(int itemType)
{
    const RelationItemKind* kind = RelationItemKindOf(itemType);
    return kind ? kind->listingText : L"";
}

bool CRDItemRelationTable::DeleteRelationsOfItem(const Target& target, int itemId, int itemType,
                                                 CSqliteDatabase* pDatabase)
{
    CSqliteStatement statement(L"Delete From " + ItemCondition(target), pDatabase);
    statement.AddIntParameter(L"@RDItemType", itemType);
    statement.AddIntParameter(L"@RDItemID", itemId);
    // False also when the item simply had no relations, so it is not by itself a sign of failure.
    return statement.ExecuteNonQuery() > 0;
}

bool CRDItemRelationTable::HasRelations(const Target& target, int itemId, int itemType, CSqliteDatabase* pDatabase)
{
    CSqliteStatement statement(L"Select Count(1) From " + ItemCondition(target), pDatabase);
    statement.AddIntParameter(L"@RDItemType", itemType);
    statement.AddIntParameter(L"@RDItemID", itemId);
    return statement.ExecuteScalar() >= 1;
}

bool CRDItemRelationTable::GetItemsOfTarget(const Target& target, int targetId, std::vector<std::wstring>& kinds,
                                            std::vector<std::wstring>& names)
{
    kinds.clear();
    names.clear();
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // The relations are collected first and the statement ends with its block, so the name queries
    // below run on the same connection after the reading is done.
    std::vector<std::pair<int, int>> items;
    {
        CSqliteStatement statement(std::wstring(L"Select * From ") + target.relationTable + L" Where " +
                                       target.targetIdColumn + L" = @TargetID",
                                   &database);
        statement.AddIntParameter(L"@TargetID", targetId);
        CSqliteDataReader& reader = statement.ExecuteReader();
        while (reader.Read())
            items.emplace_back(reader[L"RDItemID"].ToLong(), reader[L"RDItemType"].ToInteger());
    }
    for (const auto& [itemId, itemType] : items) {
        const RelationItemKind* kind = RelationItemKindOf(itemType);
        // Both lists grow by one for each relation, which lets callers pair them by index. A kind
        // outside 1 to 5 adds two empty texts instead of being dropped.
        kinds.push_back(kind ? kind->listingText : L"");
        names.push_back(kind ? RelatedItemName(*kind, itemId, &database) : L"");
    }
    // Counts relations, not names found, so a relation left behind by a vanished item still makes
    // DeleteUnlessLinked refuse.
    return !items.empty();
}

bool CRDItemRelationTable::DeleteUnlessLinked(const Target& target, int targetId, const std::wstring& heading)
{
    std::vector<std::wstring> kinds;
    std::vector<std::wstring> names;
    if (GetItemsOfTarget(target, targetId, kinds, names)) {
        std::wstring text = heading;
        for (size_t i = 0; i < kinds.size(); ++i)
            text += cad::format(L"\n类型:\"%s\"，名称:\"%s\"", kinds[i].c_str(), names[i].c_str());
        CRefusalUtil::ShowBox(text, L"the record was not deleted: items of the library use it");
        return false;
    }
    // The database is declared before the statement, so it is destroyed after the statement that
    // uses it.
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(std::wstring(L"Delete From ") + target.targetTable + L" Where " +
                                   target.targetIdColumn + L" = @TargetID",
                               &database);
    statement.AddIntParameter(L"@TargetID", targetId);
    return statement.ExecuteNonQuery() > 0;
}

// The item part of a row carries aliases, so the target's own columns (its
// spec, its formula, its id) are the only ones of their names.
std::wstring CRDItemRelationTable::GetItemMapSql(const Target& target, int itemType)
{
    const RelationItemKind* kind = RelationItemKindOf(itemType);
    if (!kind)
        return L"";
    // For kSBCL and kind 2 the inner query joins Cable to RDItemSBCLRelation on CableID =
    // RDItemID, and the outer one adds SBCL on ItemTargetID = SBCLID. MaterialName and Spec are
    // read from the item table for each kind, whatever its nameColumn says. The inner joins drop
    // relations whose item or target row is gone.
    return cad::format(L"Select ir.*, e.* From (Select rd.[MaterialName] As ItemMaterialName, rd.[Spec] As ItemSpec, "
                       L"r.[%s] As ItemTargetID, r.[Formula] As RFormula From (%s As rd Inner Join %s As r On "
                       L"rd.%s = r.RDItemID) Where r.RDItemType = @RDItemType) As ir Inner Join %s As e On "
                       L"ir.ItemTargetID = e.%s",
                       target.targetIdColumn, kind->itemTable, target.relationTable, kind->idColumn,
                       target.targetTable, target.targetIdColumn);
}

std::wstring CRDItemRelationTable::GetItemMapKey(const std::wstring& materialName, const std::wstring& spec,
                                                 int itemType)
{
    // The kind at the end keeps items of different kinds with equal name and spec apart: "A", "B"
    // and 2 give "A#B#2".
    return materialName + L"#" + spec + L"#" + std::to_wstring(itemType);
}

int CRDItemRelationTable::InitGrid(cad::Grid* pGrid, const std::vector<std::wstring>& headers)
{
    if (!pGrid)
        return 0;
    pGrid->setRowCount(1);
    pGrid->setFixedRowCount(1);
    pGrid->setColumnCount(static_cast<int>(headers.size()));
    pGrid->setFixedColumnCount(1);
    for (size_t column = 0; column < headers.size(); ++column)
        pGrid->setItemText(0, static_cast<int>(column), headers[column]);
    return pGrid->columnCount();
}

void CRDItemRelationTable::FillGrid(cad::Grid* pGrid, const std::vector<std::vector<std::wstring>>& rows,
                                    int editableColumn)
{
    if (!pGrid)
        return;
    pGrid->setRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        pGrid->setItemText(row, 0, std::to_wstring(row));
        for (size_t j = 0; j < rows[i].size(); ++j) {
            const int column = static_cast<int>(j) + 1;
            pGrid->setItemText(row, column, rows[i][j]);
            // editableColumn is a grid column, not an index into the texts: 4 opens the fourth
            // text, rows[i][3].
            CGridCtrlUtil::SetCellReadOnlyState(*pGrid, row, column, column != editableColumn);
        }
    }
    pGrid->autoSize();
    pGrid->refresh();
}

int CRDItemRelationTable::GetGridRowCount(const cad::Grid* pGrid)
{
    // A null grid counts as having no rows, so the loop in IsGridComplete does not run and
    // GetGridText is not reached with null from there.
    return pGrid ? pGrid->rowCount() : 0;
}

std::wstring CRDItemRelationTable::GetGridText(const cad::Grid* pGrid, int row, int column)
{
    return pGrid->itemText(row, column);
}
