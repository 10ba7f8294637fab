#pragma once

#include "main/tables/CRelationListCmd.h"

class CSBCL;

// Sbclb: the equipment-material list (设备材料表) of a quantity table.
class CSbclbCmd : public CRelationListCmd {
public:
    CSbclbCmd();
    ~CSbclbCmd() override;

    // The list row of a material found through a relation.
    static Relation ToRelation(const CSBCL& material);

protected:
    void LoadRelations(RelationMap& relations) const override;
};
