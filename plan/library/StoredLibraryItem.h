#pragma once

#include "plan/library/CLibraryItemEdit.h"

#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"

// A stored library item with the quota and material relations the project
// database keeps for it (the item's id and its kind in the relation
// tables), as its edit dialog is given it.
template <class Record>
CLibraryItemEdit<Record> StoredLibraryItem(const Record& item, int nItemId, int nItemKind)
{
    CLibraryItemEdit<Record> stored{item, {}, {}};
    CRDItemDingERelationDbUtil::GetRelationsOfItem(nItemId, nItemKind, stored.Quotas);
    CRDItemSBCLRelationDbUtil::GetRelationsOfItem(nItemId, nItemKind, stored.Materials);
    return stored;
}
