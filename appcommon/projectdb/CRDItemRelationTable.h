#pragma once

#include "appcommon/projectdb/CSqliteStatement.h"

#include <map>
#include <string>
#include <vector>

namespace cad {
class Grid;
}

// What the two relation tables of design items share: each names an item
// by kind and id and a row of its target table (pricing norms, equipment
// materials) by id. The table and column names come from the fixed
// descriptions below and the kinds' item tables, never from callers.
class CRDItemRelationTable {
public:
    // One of the two relation tables.
    struct Target {
        const wchar_t* relationTable;
        const wchar_t* targetTable;
        const wchar_t* targetIdColumn;
    };
    static const Target kDingE;
    static const Target kSBCL;

    // The design item kinds with item tables, 1 to 5.
    static constexpr int kFirstItemType = 1;
    static constexpr int kLastItemType = 5;
    // Empty outside 1 to 5.
    static std::wstring GetItemTypeName(int itemType);
    // How listings of linked items name the kind; empty outside 1 to 5.
    static std::wstring GetItemTypeListingText(int itemType);

    static bool DeleteRelationsOfItem(const Target& target, int itemId, int itemType, CSqliteDatabase* pDatabase);
    static bool HasRelations(const Target& target, int itemId, int itemType, CSqliteDatabase* pDatabase);

    // The items linked to one norm or material: kind texts and item names
    // (empty for an item whose row is gone); true when a relation names it.
    static bool GetItemsOfTarget(const Target& target, int targetId, std::vector<std::wstring>& kinds,
                                 std::vector<std::wstring>& names);
    // Deletes the norm or material unless items are linked to it; those it
    // lists in a message box under the heading instead, and refuses.
    static bool DeleteUnlessLinked(const Target& target, int targetId, const std::wstring& heading);

    // The item map's statement for one kind: the item's material name and
    // spec (as ItemMaterialName, ItemSpec) and the relation formula (as
    // RFormula) beside the target's own columns; the kind is bound.
    static std::wstring GetItemMapSql(const Target& target, int itemType);
    // The item map of one kind: each target row under the key
    // "MaterialName#Spec#kind" of its item, with its relation formula.
    template <class Record>
    static void LoadItemMapOfType(const std::wstring& sql, int itemType, CSqliteDatabase* pDatabase,
                                  std::map<std::wstring, std::vector<Record>>& out,
                                  Record (*readRecord)(const CSqliteDataReader&))
    {
        CSqliteStatement statement(sql, pDatabase);
        statement.AddIntParameter(L"@RDItemType", itemType);
        CSqliteDataReader& reader = statement.ExecuteReader();
        while (reader.Read()) {
            Record record = readRecord(reader);
            record.RFormula = reader[L"RFormula"].ToString();
            out[GetItemMapKey(reader[L"ItemMaterialName"].ToString(), reader[L"ItemSpec"].ToString(), itemType)]
                .push_back(record);
        }
    }
    static std::wstring GetItemMapKey(const std::wstring& materialName, const std::wstring& spec, int itemType);

    // Relation grids: the headers in row 0 and one fixed column; the column
    // count.
    static int InitGrid(cad::Grid* pGrid, const std::vector<std::wstring>& headers);
    // One data row per relation, numbered from 1 in the fixed column, then
    // its texts; only the editable column takes input.
    static void FillGrid(cad::Grid* pGrid, const std::vector<std::vector<std::wstring>>& rows, int editableColumn);
    // Copies the formula column back into the relations; false at the first
    // empty formula (the rows before it are copied).
    template <class Relation>
    static bool IsGridComplete(cad::Grid* pGrid, int formulaColumn, std::vector<Relation>& relations)
    {
        for (int row = 1; row < GetGridRowCount(pGrid) && row <= static_cast<int>(relations.size()); ++row) {
            const std::wstring formula = GetGridText(pGrid, row, formulaColumn);
            if (formula.empty())
                return false;
            relations[row - 1].Formula = formula;
        }
        return true;
    }

private:
    static int GetGridRowCount(const cad::Grid* pGrid);
    static std::wstring GetGridText(const cad::Grid* pGrid, int row, int column);
};
