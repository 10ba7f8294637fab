#pragma once

#include "appcommon/projectdb/CDingE.h"

#include <string>

class CSqliteDatabase;

// A design item's link to a pricing norm (table RDItemDingERelation): the
// item by kind and id, the norm, and the formula that turns the item's
// quantity ("[数量]") into the norm's.
class CRDItemDingERelation {
public:
    // Files the relation on the caller's open connection; the new id, 0 when
    // nothing was inserted. The record keeps its own id.
    int Insert(CSqliteDatabase* pDatabase) const;

    int RDItemDingERelationID = 0;
    int RDItemID = 0;
    int RDItemType = 0;
    std::wstring Formula;
    CDingE DingE;
};
