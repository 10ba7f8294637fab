#pragma once

#include "appcommon/CCommand.h"

class OstrelDwgRegionTable;

// UpdateDeviceLegendTable: each selected device legend table is drawn anew
// from the devices now standing in the region it keeps, at its place and
// with its row and column sizes. Tables of other names, and plain tables
// (which keep no region), are left as they are.
class CUpdateDeviceLegendTableCmd : public CCommand {
public:
    CUpdateDeviceLegendTableCmd();
    ~CUpdateDeviceLegendTableCmd() override;

    void Execute() override;

    // Replaces the table, open for write, by its successor and erases it.
    static void Refresh(OstrelDwgRegionTable* pTable);
};
