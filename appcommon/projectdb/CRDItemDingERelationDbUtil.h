#pragma once

#include "appcommon/projectdb/CDingE.h"
#include "appcommon/projectdb/CRDItemDingERelation.h"

#include <map>
#include <string>
#include <vector>

class CSqliteDatabase;

namespace cad {
class Grid;
}

// Table RDItemDingERelation: the pricing norms of design items, and the
// design item kinds (1 设备, 2 线缆, 3 线槽, 4 防护管, 5 其他; 6 机柜 and 7
// 连通件 by name only). The forms that take a database run on the caller's
// open connection inside its transaction; the others open their own.
class CRDItemDingERelationDbUtil {
public:
    CRDItemDingERelationDbUtil() = default;
    virtual ~CRDItemDingERelationDbUtil();

    static int InsertRelation(const CRDItemDingERelation& relation);
    // True when a relation went.
    static bool DeleteRelationsOfItem(int itemId, int itemType, CSqliteDatabase* pDatabase);
    static bool DeleteRelationsOfItem(int itemId, int itemType);
    static bool HasRelations(int itemId, int itemType, CSqliteDatabase* pDatabase);
    static bool HasRelations(int itemId, int itemType);
    // Each relation with its norm; true when there is one.
    static bool GetRelationsOfItem(int itemId, int itemType, std::vector<CRDItemDingERelation>& relations);

    // The norms of the items of kinds 1 to 5 under the keys
    // "MaterialName#Spec#kind" of the items, each with its relation formula
    // in RFormula.
    static void LoadItemDingEMap(std::map<std::wstring, std::vector<CDingE>>& out);
    // One kind: sql is the kind's statement, the kind bound to it.
    static void LoadItemDingEMapOfType(const std::wstring& sql, int itemType, CSqliteDatabase* pDatabase,
                                       std::map<std::wstring, std::vector<CDingE>>& out);

    // The relation grid: 序号, 编号, 名称, 规格, 单位, 公式, 价格, 定额备注;
    // only the formula takes input. The column count.
    static int InitGrid(cad::Grid* pGrid);
    static void FillGrid(const std::vector<CRDItemDingERelation>& relations, cad::Grid* pGrid);
    // Copies the edited formulas back; false at the first empty one.
    static bool IsGridComplete(cad::Grid* pGrid, std::vector<CRDItemDingERelation>& relations);

    // The kind's name for kinds 1 to 5, else empty.
    static std::wstring GetItemTypeName(int itemType);
    // The kind of a name, ignoring case; 0 for any other name.
    static int GetItemType(const wchar_t* name);

    // The items linked to the norm, as kind texts ("设备", "线缆", "线槽",
    // "防护管线", "其他工程量") and names; true when a relation names it.
    static bool GetItemsOfDingE(int dingEId, std::vector<std::wstring>& kinds, std::vector<std::wstring>& names);
};
