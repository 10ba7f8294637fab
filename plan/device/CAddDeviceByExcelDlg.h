#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CIniKeyTable;

namespace cad {
class ExcelApplication;
class ExcelWorkbook;
} // namespace cad

// The spreadsheet list of AddDeviceByExcel (dialog 325): workbook, sheet,
// first data row and the two columns of device names and number texts;
// kept in [AddDeviceByExcelDlg]. OK reads the rows; OK and Cancel both
// release the workbook.
class CAddDeviceByExcelDlg : public cad::Dialog {
public:
    static constexpr int IDD = 325;
    using DeviceRow = std::pair<std::wstring, std::wstring>;

    explicit CAddDeviceByExcelDlg(cad::Dialog* pParent = nullptr);
    ~CAddDeviceByExcelDlg() override;

    // (device name, number text) in sheet row order, of the rows that name
    // a device.
    const std::vector<DeviceRow>& GetDeviceRows() const { return m_rows; }
    // The rows of the list whose name cell is empty: they name no device
    // and are left out of the rows above.
    std::size_t GetSkippedRowCount() const { return m_nSkippedRows; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    void onCancel() override;
    bool onKeepFocus() override { return true; }

private:
    void OnBrowse();
    bool OpenWorkbook();
    void ReadDeviceRows();
    CIniKeyTable Keys();
    void ReleaseWorkbook();

    std::wstring m_strPath;
    std::wstring m_strSheet;
    int m_nBeginRow = 1;
    std::wstring m_strDeviceTypeColumn = L"A";
    std::wstring m_strDeviceNumberColumn = L"B";
    std::vector<DeviceRow> m_rows;
    std::size_t m_nSkippedRows = 0;
    std::shared_ptr<cad::ExcelApplication> m_app;
    std::shared_ptr<cad::ExcelWorkbook> m_workbook;
    cad::Grid m_columnGrid;
};
