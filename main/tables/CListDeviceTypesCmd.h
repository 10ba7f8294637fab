#pragma once

#include "appcommon/CCommand.h"

// ListDeviceTypes: the selected device entities counted room by room (the
// rooms of the whole drawing, whether selected or not) and drawn as a
// plain cross table on layer "DeviceTypeInRoom": a row per room, a column
// per device type shown by its block, the devices outside every room in a
// last row. The table has no title, name, region or record: nothing
// refreshes it.
class CListDeviceTypesCmd : public CCommand {
public:
    CListDeviceTypesCmd();
    ~CListDeviceTypesCmd() override;

    void Execute() override;
};
