/*
 * Writes an item's two kinds of relations over the caller's connection; replacing them deletes the
 * old rows and inserts the given ones, without comparing the two sets.
 */
#include "appcommon/projectdb/CRDItemRelationWriter.h"

#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"

CRDItemRelationWriter::~CRDItemRelationWriter() = default;

bool CRDItemRelationWriter::InsertRelations(CSqliteDatabase* pDatabase, int itemId,
                                            std::vector<CRDItemDingERelation>& dingERelations,
                                            std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    bool allInserted = true;
    for (CRDItemDingERelation& relation : dingERelations) {
        // Overwrites the id in the caller's records, so relations can be put together before their
        // item has an id. RDItemType is not set here and must already be right.
        relation.RDItemID = itemId;
        // Insert stands to the left of &&, so an earlier failure does not keep the later relations
        // from being tried.
        allInserted = relation.Insert(pDatabase) > 0 && allInserted;
    }
    for (CRDItemSBCLRelation& relation : sbclRelations) {
        relation.RDItemID = itemId;
        allInserted = relation.Insert(pDatabase) > 0 && allInserted;
    }
    return allInserted;
}

void CRDItemRelationWriter::DeleteRelations(CSqliteDatabase* pDatabase, int itemId, int itemType)
{
    CRDItemDingERelationDbUtil::DeleteRelationsOfItem(itemId, itemType, pDatabase);
    CRDItemSBCLRelationDbUtil::DeleteRelationsOfItem(itemId, itemType, pDatabase);
}

bool CRDItemRelationWriter::ReplaceRelations(CSqliteDatabase* pDatabase, int itemId, int itemType,
                                             std::vector<CRDItemDingERelation>& dingERelations,
                                             std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    // The delete must come first, or it would also take the new rows of the same item and kind.
    DeleteRelations(pDatabase, itemId, itemType);
    return InsertRelations(pDatabase, itemId, dingERelations, sbclRelations);
}
