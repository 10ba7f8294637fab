#pragma once

#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include <string>
#include <vector>

// Relations as an item's edit dialog hands them to its table: the kind set,
// the item id still unknown.
inline std::vector<CRDItemDingERelation> NormRelations(int itemType, const std::vector<int>& dingEIds,
                                                       const std::wstring& formula = L"[数量]")
{
    std::vector<CRDItemDingERelation> relations;
    for (int dingEId : dingEIds) {
        CRDItemDingERelation relation;
        relation.RDItemType = itemType;
        relation.Formula = formula;
        relation.DingE.DingEID = dingEId;
        relations.push_back(relation);
    }
    return relations;
}

inline std::vector<CRDItemSBCLRelation> MaterialRelations(int itemType, const std::vector<int>& sbclIds,
                                                          const std::wstring& formula = L"[数量]")
{
    std::vector<CRDItemSBCLRelation> relations;
    for (int sbclId : sbclIds) {
        CRDItemSBCLRelation relation;
        relation.RDItemType = itemType;
        relation.Formula = formula;
        relation.SBCL.SBCLID = sbclId;
        relations.push_back(relation);
    }
    return relations;
}

// "kind:item:norm" of every norm relation, then "kind:item:material" of
// every material relation, in id order.
inline const char* const kRelationRowsQuery =
    "SELECT group_concat(r, ' ') FROM (SELECT 0 AS t, RDItemDingERelationID AS i, 'D' || RDItemType || ':' || "
    "RDItemID || ':' || DingEID AS r FROM RDItemDingERelation UNION ALL SELECT 1, RDItemSBCLRelationID, 'S' || "
    "RDItemType || ':' || RDItemID || ':' || SBCLID FROM RDItemSBCLRelation ORDER BY t, i)";
