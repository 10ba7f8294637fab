#pragma once

#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include <vector>

// What an add/edit dialog of the library hands back after OK: the item's
// record with its quota and material relations. The bridge, cable, conduit,
// other-item and device dialogs return it for their own record type.
template <class Record>
struct CLibraryItemEdit {
    Record Item;
    std::vector<CRDItemDingERelation> Quotas;
    std::vector<CRDItemSBCLRelation> Materials;
};
