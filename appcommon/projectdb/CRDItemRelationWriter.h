#pragma once

#include <vector>

class CRDItemDingERelation;
class CRDItemSBCLRelation;
class CSqliteDatabase;

// The pricing-norm and equipment-material relations that a design item's
// table writes with the item, on the item's open connection inside its
// transaction.
class CRDItemRelationWriter {
public:
    CRDItemRelationWriter() = default;
    virtual ~CRDItemRelationWriter();

    // Gives every relation the item's id and inserts it; false when one
    // could not be inserted.
    static bool InsertRelations(CSqliteDatabase* pDatabase, int itemId,
                                std::vector<CRDItemDingERelation>& dingERelations,
                                std::vector<CRDItemSBCLRelation>& sbclRelations);
    // Removes both kinds of relations of the item.
    static void DeleteRelations(CSqliteDatabase* pDatabase, int itemId, int itemType);
    // Afterwards the item's relations are exactly the given ones.
    static bool ReplaceRelations(CSqliteDatabase* pDatabase, int itemId, int itemType,
                                 std::vector<CRDItemDingERelation>& dingERelations,
                                 std::vector<CRDItemSBCLRelation>& sbclRelations);
};
