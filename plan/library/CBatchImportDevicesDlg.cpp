/*
 * Asks for the category the imported devices go to and for the meaning of the table's columns. The
 * caller hands over the header texts, onInitDialog turns them into one grid row per table column,
 * and onOK reads the types back through BuildColumnMap. The category and the map are kept in
 * members, for GetResult to copy out once the dialog has closed with OK.
 */
#include "plan/library/CBatchImportDevicesDlg.h"

#include "plan/library/CDeviceCatalogUtil.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CRefusalUtil.h"

#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/MessageBox.h"

#include <iterator>

namespace {

constexpr int kImportCatalogCombo = 597;
constexpr int kImportColumnGrid = 247;
constexpr int kImportTypeColumn = 1;
constexpr int kImportColumnWidth = 172;
const wchar_t* const kImportFixedColumns[] = {L"图例", L"设备名称", L"单位", L"规格型号"};

} // namespace

CBatchImportDevicesDlg::CBatchImportDevicesDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CBatchImportDevicesDlg::~CBatchImportDevicesDlg() = default;

void CBatchImportDevicesDlg::GetResult(CDeviceCatalog& catalog, ColumnMap& columns) const
{
    catalog = m_catalog;
    columns = m_columns;
}

std::optional<std::wstring> CBatchImportDevicesDlg::BuildColumnMap(const std::vector<std::wstring>& typeTexts,
                                                                   ColumnMap& columns)
{
    columns.clear();
    // Data row i of the grid (1-based) describes table column i - 1.
    for (int row = 2; row <= static_cast<int>(typeTexts.size()); ++row) {
        const std::wstring& type = typeTexts[row - 1];
        if (type.empty())
            continue;
        if (columns.count(type) > 0)
            return cad::format(L"第%d行的列类型已经存在!", row - 1);
        // With the types 图例, 设备名称, 单位, 规格型号, an empty one and 备注, the last is reached at row 6 and
        // mapped to column 5; the empty fifth type leaves no entry.
        columns[type] = row - 1;
    }
    return std::nullopt;
}

bool CBatchImportDevicesDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CDeviceCatalogUtil::FillCatalogCombo(m_catalogCombo, m_catalogs);
    CGridCtrlUtil::InitGridHeader({L"列名称", L"列类型"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    m_grid.setColumnWidth(0, kImportColumnWidth);
    m_grid.setColumnWidth(kImportTypeColumn, kImportColumnWidth);
    m_grid.setRowCount(static_cast<int>(m_columnNames.size()) + 1);
    for (int column = 0; column < static_cast<int>(m_columnNames.size()); ++column) {
        const int row = column + 1;
        // The first four rows take label and type from the constants, so the map keys are the very
        // strings BuildDevice looks up.
        if (column < static_cast<int>(std::size(kImportFixedColumns))) {
            m_grid.setItemText(row, 0, kImportFixedColumns[column]);
            CGridCtrlUtil::AddValueToCell(kImportFixedColumns[column], m_grid, row, kImportTypeColumn, true);
            continue;
        }
        m_grid.setItemText(row, 0, m_columnNames[column]);
        CGridCtrlUtil::SetCellComboType(m_grid, row, kImportTypeColumn);
        CGridCtrlUtil::SetCellComboOptions(m_grid, row, kImportTypeColumn, {L"备注", L"默认标高", L"编号前缀"});
        CGridCtrlUtil::SetCellComboDwStyle(m_grid, row, kImportTypeColumn, cad::GridCellCombo::kDropDownList);
    }
    m_grid.autoSizeRows();
    return true;
}

void CBatchImportDevicesDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kImportCatalogCombo, m_catalogCombo);
    dx.control(kImportColumnGrid, m_grid);
}

void CBatchImportDevicesDlg::onOK()
{
    // The list position serves as index into m_catalogs, so the combo and that list have to stay
    // in the same order.
    const int selected = m_catalogCombo.curSel();
    if (selected < 0 || selected >= static_cast<int>(m_catalogs.size())) {
        CRefusalUtil::ShowBox(L"没有可选的设备分类, 请先在设备管理中添加设备分类.",
                              L"no device was imported: the library has no device catalog");
        return;
    }
    std::vector<std::wstring> typeTexts;
    for (int row = 1; row < m_grid.rowCount(); ++row)
        typeTexts.push_back(m_grid.itemText(row, kImportTypeColumn));
    // A refused map leaves the dialog open; BuildColumnMap clears m_columns at the next OK, so
    // entries from the failed attempt do not linger.
    if (const auto error = BuildColumnMap(typeTexts, m_columns)) {
        cad::MessageBox::show(*error);
        return;
    }
    m_catalog = m_catalogs[selected];
    endDialog(kOk);
}
