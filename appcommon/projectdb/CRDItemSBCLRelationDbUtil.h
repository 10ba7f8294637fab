#pragma once

#include "appcommon/projectdb/CRDItemSBCLRelation.h"
#include "appcommon/projectdb/CSBCL.h"

#include <map>
#include <string>
#include <vector>

class CSqliteDatabase;

namespace cad {
class Grid;
}

// Table RDItemSBCLRelation: the equipment materials of design items. The
// forms that take a database run on the caller's open connection inside
// its transaction; the others open their own.
class CRDItemSBCLRelationDbUtil {
public:
    CRDItemSBCLRelationDbUtil() = default;
    virtual ~CRDItemSBCLRelationDbUtil();

    static int InsertRelation(const CRDItemSBCLRelation& relation);
    // True when a relation went.
    static bool DeleteRelationsOfItem(int itemId, int itemType, CSqliteDatabase* pDatabase);
    static bool DeleteRelationsOfItem(int itemId, int itemType);
    static bool HasRelations(int itemId, int itemType, CSqliteDatabase* pDatabase);
    static bool HasRelations(int itemId, int itemType);
    // Each relation with its material; true when there is one.
    static bool GetRelationsOfItem(int itemId, int itemType, std::vector<CRDItemSBCLRelation>& relations);

    // The materials of the items of kinds 1 to 5 under the keys
    // "MaterialName#Spec#kind" of the items, each with its relation formula
    // in RFormula.
    static void LoadItemSBCLMap(std::map<std::wstring, std::vector<CSBCL>>& out);
    // One kind: sql is the kind's statement, the kind bound to it.
    static void LoadItemSBCLMapOfType(const std::wstring& sql, int itemType, CSqliteDatabase* pDatabase,
                                      std::map<std::wstring, std::vector<CSBCL>>& out);

    // The relation grid: 序号, 名称, 规格, 单位, 关系公式, 材料公式, 备注;
    // only the relation formula takes input. The column count.
    static int InitGrid(cad::Grid* pGrid);
    static void FillGrid(const std::vector<CRDItemSBCLRelation>& relations, cad::Grid* pGrid);
    // Copies the edited relation formulas back; false at the first empty one.
    static bool IsGridComplete(cad::Grid* pGrid, std::vector<CRDItemSBCLRelation>& relations);

    // The items linked to the material, as kind texts and names; true when
    // a relation names it.
    static bool GetItemsOfSBCL(int sbclId, std::vector<std::wstring>& kinds, std::vector<std::wstring>& names);
};
