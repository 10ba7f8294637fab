#pragma once

#include "appcommon/CCommand.h"

class OstrelDwgTable;

// UpdateGCSLB: each selected engineering quantity table is drawn anew from
// the region and the take-off options it keeps, at its place with its row
// and column sizes and its columns; the rows added to it by hand follow the
// counted ones. A table without a take-off record (made by a merge, a
// split, an import, or drawn plain) cannot be refreshed: it is named on the
// command line and left as it is, title included.
class CUpdateGCSLBCmd : public CCommand {
public:
    CUpdateGCSLBCmd();
    ~CUpdateGCSLBCmd() override;

    void Execute() override;

    static constexpr const wchar_t* kQuantityTableName = L"工程数量表";

    // Replaces the table, open for write, by its successor and erases it;
    // false, the table untouched, when it has no take-off record. The
    // cable lengths come from the module's topology.
    static bool Refresh(OstrelDwgTable* pTable);
};
