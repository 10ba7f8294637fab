#pragma once

#include "main/tables/CRelationListCmd.h"

class CDingE;

// DingEList: the pricing-norm list (定额清单) of a quantity table, each norm
// with its number and price.
class CDingEListCmd : public CRelationListCmd {
public:
    CDingEListCmd();
    ~CDingEListCmd() override;

    // The list row of a norm found through a relation.
    static Relation ToRelation(const CDingE& norm);

protected:
    void LoadRelations(RelationMap& relations) const override;
};
