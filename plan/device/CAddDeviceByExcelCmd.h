#pragma once

#include "appcommon/CCommand.h"

// AddDeviceByExcel: a column of devices from a spreadsheet list, each with
// its number text and its name written beside it.
class CAddDeviceByExcelCmd : public CCommand {
public:
    CAddDeviceByExcelCmd();
    ~CAddDeviceByExcelCmd() override;
    void Execute() override;
};
