/*
 * Lists the BAS devices of the working drawing in a new Excel workbook. The devices are read and
 * ordered first, then the user picks the file, and Excel is started last, so an empty plan or a
 * cancelled dialog ends the command before Excel is touched. Excel is driven as a separate
 * application and has to be told to quit on both the success and the failed save path.
 */
#include "main/fasbas/CBasExportToExcelCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/base/CExcelUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorksheet.h"
#include "host/platform/ComError.h"

#include <memory>

CBasExportToExcelCmd::CBasExportToExcelCmd() = default;

CBasExportToExcelCmd::~CBasExportToExcelCmd() = default;

std::vector<CDevice> CBasExportToExcelCmd::ExportedDevices(const std::vector<CDevice>& devices)
{
    std::vector<CDevice> rows;
    // One pass over the whole list per type gives the grouping without a sort and keeps list order
    // inside a group: types 503, 501, 502, 501 come out as 501, 501, 502, 503. Devices of other
    // types match no pass and drop out.
    for (const int type : {CBasDeviceUtil::kPlcType, CBasDeviceUtil::kRemoteBoxType, CBasDeviceUtil::kMonitoredType})
        for (const CDevice& device : devices)
            if (device.DeviceTypeID == type)
                rows.push_back(device);
    return rows;
}

bool CBasExportToExcelCmd::WriteWorkbook(const std::vector<CDevice>& rows, const std::wstring& strPath)
{
    std::shared_ptr<cad::ExcelApplication> app;
    if (!CExcelUtil::RunExcelApp(app, true, false))
        return false;
    std::shared_ptr<cad::ExcelWorkbook> workbook;
    CExcelUtil::NewWorkBook(app, workbook);
    std::shared_ptr<cad::ExcelWorksheet> sheet;
    CExcelUtil::GetActiveWorkSheet(workbook, sheet);
    CExcelUtil::SetCellValue(sheet, 1, 1, L"BAS设备类型");
    CExcelUtil::SetCellValue(sheet, 1, 2, L"设备编号");
    // Row 1 holds the headers, and cells count from 1. The row number moves on with the second
    // cell, so name and number of a device share a row.
    int row = 2;
    for (const CDevice& device : rows) {
        CExcelUtil::SetCellValue(sheet, row, 1, device.Name);
        CExcelUtil::SetCellValue(sheet, row++, 2, device.GetNumber());
    }
    // Without this Excel would ask before replacing an existing file, and the save would wait for
    // an answer.
    app->setDisplayAlerts(false);
    try {
        sheet->saveAs(strPath);
    } catch (const cad::ComError&) {
        // Excel must quit here too, or the instance started above would stay running after the
        // failed save.
        app->quit();
        CRefusalUtil::PrintUnwritten(strPath, L"the BAS devices were not exported");
        return false;
    }
    // The sheet and the workbook are released before Excel quits, since references still held can
    // keep its process alive.
    sheet.reset();
    workbook.reset();
    app->quit();
    return true;
}

void CBasExportToExcelCmd::Execute()
{
    const std::vector<CDevice> rows = ExportedDevices(CStationModel::ReadWorkingDrawing().GetDevices());
    if (rows.empty()) {
        CRefusalUtil::ShowBox(L"未发现任何BAS设备,请确认!", L"nothing was exported: the plan holds no BAS device");
        return;
    }
    std::wstring strPath;
    if (!CSelectFileFolderUtil::GetSavePosition(L"excel", L"xls", L"BAS设备导出.xls", strPath))
        return;
    WriteWorkbook(rows, strPath);
}
