/*
 * Lets the user choose a workbook, a sheet, a first row and two columns, and reads the device list
 * from them. Settings are loaded from the ini file when the dialog opens, and the path and sheet
 * can be replaced by browsing, which also opens the workbook to list its sheets. OK reads the rows
 * into memory, saves the settings and only then releases Excel, so the caller can fetch the rows
 * after the dialog has closed. The application and workbook pointers are shared by browsing,
 * reading and releasing.
 */
#include "plan/device/CAddDeviceByExcelDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CExcelUtil.h"
#include "common/base/CFileUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/ui/ComboBox.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kWorkbookPathEdit = 639;
constexpr int kBrowseButton = 655;
constexpr int kSheetCombo = 656;
constexpr int kBeginRowEdit = 657;
constexpr int kColumnGrid = 247;
constexpr const wchar_t* kExcelSection = L"AddDeviceByExcelDlg";
constexpr const wchar_t* kWorkbookFilter = L"Excel工作薄 (*.xls;*.xlsx)|*.xls;*.xlsx|所有文件 (*.*)|*.*||";

} // namespace

CAddDeviceByExcelDlg::CAddDeviceByExcelDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kBrowseButton, [this] { OnBrowse(); });
}

CAddDeviceByExcelDlg::~CAddDeviceByExcelDlg()
{
    // Covers ways of closing that pass through neither OK nor Cancel; after those two it finds
    // nothing left to release.
    ReleaseWorkbook();
}

// One table ties ini keys to members for both loading and saving, so the two directions use the
// same names and formats.
CIniKeyTable CAddDeviceByExcelDlg::Keys()
{
    // A first row of 3 is written as "3.00" and goes through ToLong when it is read back.
    CIniKeyTable keys(kExcelSection);
    // The first row has always been kept as a number with two decimals.
    keys.Converted(
            L"beginRow", [this] { return std::to_wstring(m_nBeginRow) + L".00"; },
            [this](const std::wstring& text) { m_nBeginRow = CConvertUtil::ToLong(text); })
        .Text(L"path", m_strPath)
        .Text(L"deviceType", m_strDeviceTypeColumn)
        .Text(L"deviceNumber", m_strDeviceNumberColumn)
        .Text(L"sheet", m_strSheet);
    return keys;
}

bool CAddDeviceByExcelDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // The path cannot be typed; it comes from the ini file or from browsing.
    enableItem(kWorkbookPathEdit, false);
    // Loading must come before updateData(false), which shows the members in the controls, and
    // before the grid cells are filled from them.
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    updateData(false);
    CGridCtrlUtil::SetGridProperty(m_columnGrid);
    CGridCtrlUtil::InitGridHeader({L"参数", L"设备类型", L"编号"}, m_columnGrid, 1, false);
    m_columnGrid.setFixedColumnCount(1);
    CGridCtrlUtil::InsertRow(m_columnGrid, L"列", -1);
    // Cells (1, 1) and (1, 2) hold the column letters; onOK reads them back from the same places.
    CGridCtrlUtil::AddValueToCell(m_strDeviceTypeColumn, m_columnGrid, 1, 1, false);
    CGridCtrlUtil::AddValueToCell(m_strDeviceNumberColumn, m_columnGrid, 1, 2, false);
    m_columnGrid.autoSize();
    return true;
}

void CAddDeviceByExcelDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kColumnGrid, m_columnGrid);
    dx.text(kWorkbookPathEdit, m_strPath);
    dx.comboText(kSheetCombo, m_strSheet);
    dx.number(kBeginRowEdit, m_nBeginRow);
}

bool CAddDeviceByExcelDlg::OpenWorkbook()
{
    // Drops the workbook and application of an earlier choice, so at most one of each is held.
    ReleaseWorkbook();
    if (!CExcelUtil::RunExcelApp(m_app, true, true))
        return false;
    return CExcelUtil::OpenWorkBook(m_app, m_strPath, m_workbook, true);
}

void CAddDeviceByExcelDlg::OnBrowse()
{
    // Takes over what the user has already entered, since the updateData(false) at the end would
    // otherwise overwrite it with old values.
    if (!updateData(true))
        return;
    std::wstring path;
    if (!CSelectFileFolderUtil::SelectFileToOpen(kWorkbookFilter, path))
        return;
    if (!CFileUtil::Exist(path)) {
        cad::MessageBox::show(L"\n文件不存在.");
        return;
    }
    m_strPath = path;
    auto* pSheets = controlAs<cad::ComboBox>(kSheetCombo);
    if (pSheets)
        pSheets->resetContent();
    // If the workbook does not open, the sheet stays empty and OK then reads nothing.
    m_strSheet.clear();
    if (OpenWorkbook()) {
        std::vector<std::wstring> names;
        CExcelUtil::GetWorkSheets(m_workbook, names);
        for (const std::wstring& name : names)
            if (pSheets)
                pSheets->addString(name);
        // The first sheet is preselected.
        if (!names.empty())
            m_strSheet = names.front();
    }
    updateData(false);
}

void CAddDeviceByExcelDlg::ReadDeviceRows()
{
    // Results are reset before the checks, so a refused read leaves an empty list and a zero
    // count.
    m_rows.clear();
    m_nSkippedRows = 0;
    if (!CFileUtil::Exist(m_strPath)) {
        CRefusalUtil::ShowBox(L"\n文件不存在.", L"no device was read: the workbook " + m_strPath + L" does not exist");
        return;
    }
    // A workbook opened by browsing is used again; a path that came from the ini file is opened
    // here for the first time.
    if (!m_workbook) {
        if (!OpenWorkbook()) {
            cad::MessageBox::show(L"打开Excel失败.");
            return;
        }
        bringToFront();
    }
    std::shared_ptr<cad::ExcelWorksheet> sheet;
    if (!CExcelUtil::GetWorkSheet(m_workbook, m_strSheet, sheet)) {
        CRefusalUtil::ShowBox(L"未找到指定的Sheet.",
                              L"no device was read: the workbook " + m_strPath + L" has no sheet " + m_strSheet);
        return;
    }
    const cad::ExcelRange range = CExcelUtil::GetUsedRange(sheet);
    const int rowCount = CExcelUtil::GetRowCount(range);
    const int typeColumn = CExcelUtil::GetColumnNumberIndex(m_strDeviceTypeColumn);
    const int numberColumn = CExcelUtil::GetColumnNumberIndex(m_strDeviceNumberColumn);
    // A cell formatted far below the list stretches the used range to it:
    // the empty rows after the last one with data end the list. A row of
    // the list with an empty name cell (an empty row between rows with data,
    // or a stray number far below) names no device: it is counted as
    // skipped, never looked up.
    std::size_t emptyRowsHeld = 0;
    // Empty rows are held back until a later row has data. With rows 2 to 6 where 2 and 4 are
    // named and 3, 5 and 6 are empty, row 4 adds the one held row to the count, and rows 5 and 6
    // are never added: two devices, one skipped.
    for (int row = m_nBeginRow; row <= rowCount; ++row) {
        std::wstring number, name;
        // A row with a cell that cannot be read is passed over and not counted as skipped.
        if (!CExcelUtil::GetCellValue(range, row, numberColumn, number) ||
            !CExcelUtil::GetCellValue(range, row, typeColumn, name))
            continue;
        if (name.empty() && number.empty()) {
            ++emptyRowsHeld;
            continue;
        }
        m_nSkippedRows += emptyRowsHeld;
        emptyRowsHeld = 0;
        // Reached only when at least one cell has text, so an empty name here means a number
        // standing alone.
        if (name.empty())
            ++m_nSkippedRows;
        else
            m_rows.emplace_back(name, number);
    }
}

// Closes the workbook before quitting the application that holds it. The null checks and resets
// make repeated calls harmless.
void CAddDeviceByExcelDlg::ReleaseWorkbook()
{
    if (m_workbook)
        m_workbook->close();
    m_workbook.reset();
    if (m_app)
        m_app->quit();
    m_app.reset();
}

void CAddDeviceByExcelDlg::onOK()
{
    if (!updateData(true))
        return;
    if (m_nBeginRow <= 0) {
        cad::MessageBox::show(L"起始行应大于0!");
        return;
    }
    // The grid is not part of the data exchange of these members, so its cells are copied here,
    // before the rows are read and the settings saved.
    m_strDeviceTypeColumn = m_columnGrid.itemText(1, 1);
    m_strDeviceNumberColumn = m_columnGrid.itemText(1, 2);
    // Without a path or sheet nothing is read or saved, yet the dialog still closes with OK and an
    // empty list.
    if (!m_strPath.empty() && !m_strSheet.empty()) {
        ReadDeviceRows();
        Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    }
    // The rows are already held as strings, so Excel is no longer needed.
    ReleaseWorkbook();
    endDialog(kOk);
}

void CAddDeviceByExcelDlg::onCancel()
{
    // Nothing keeps running behind a closed dialog.
    ReleaseWorkbook();
    cad::Dialog::onCancel();
}
