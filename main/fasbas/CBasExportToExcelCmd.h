#pragma once

#include "appcommon/CCommand.h"

#include <string>
#include <vector>

class CDevice;

// BasExportToExcel: the PLCs, then the remote module boxes, then the
// monitored devices of the drawing, name and number, into a workbook.
class CBasExportToExcelCmd : public CCommand {
public:
    CBasExportToExcelCmd();
    ~CBasExportToExcelCmd() override;
    void Execute() override;

    // The rows below the header: the BAS devices of the list by role, each
    // role in list order.
    static std::vector<CDevice> ExportedDevices(const std::vector<CDevice>& devices);
    // Writes the header and the rows to a new workbook saved at the path
    // (as .xlsx beside an .xls name); false when no workbook can be made.
    static bool WriteWorkbook(const std::vector<CDevice>& rows, const std::wstring& strPath);
};
