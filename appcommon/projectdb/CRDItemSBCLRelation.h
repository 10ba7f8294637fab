#pragma once

#include "appcommon/projectdb/CSBCL.h"

#include <string>

class CSqliteDatabase;

// A design item's link to an equipment material (table RDItemSBCLRelation):
// the item by kind and id, the material, and the formula that turns the
// item's quantity ("[数量]") into the material's.
class CRDItemSBCLRelation {
public:
    // Files the relation on the caller's open connection; the new id, 0 when
    // nothing was inserted. The record keeps its own id.
    int Insert(CSqliteDatabase* pDatabase) const;

    int RDItemSBCLRelationID = 0;
    int RDItemType = 0;
    int RDItemID = 0;
    std::wstring Formula;
    CSBCL SBCL;
};
