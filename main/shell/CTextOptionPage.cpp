/*
 * Shows and stores the options for text, colour, layers, row heights and column widths. On
 * opening, values go from the settings file to the members and from there to the controls; Save
 * takes the opposite way. Keys ties the members to their settings keys for both directions, and
 * doDataExchange ties the edits to the members. The column widths have no members:
 * FillColumnWidthGrid and Save move them directly between the file and the grid.
 */
#include "main/shell/CTextOptionPage.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/COptionUtil.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/database/Database.h"
#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"

#include <vector>

namespace {

constexpr const wchar_t* kTextOptionSection = L"OptionDlg";
constexpr const wchar_t* kDefaultTextStyle = L"弱电文字";
constexpr int kDimStyleCombo = 238, kDimHeightEdit = 237, kDimWidthFactorEdit = 245;
constexpr int kTableStyleCombo = 240, kTableHeaderHeightEdit = 239, kTableContentHeightEdit = 243;
constexpr int kTableWidthFactorEdit = 246, kTextColorCombo = 241, kDimLayerEdit = 290, kTableLayerEdit = 291;
constexpr int kHeaderRowHeightEdit = 248, kContentRowHeightEdit = 249, kColumnWidthGrid = 247;
// The tiny lower bound refuses zero and negative sizes but lets any practical positive size
// through.
constexpr double kMinTextSize = 1e-10, kMaxTextSize = 1e10;
constexpr double kMinWidthFactor = 0.01, kMaxWidthFactor = 10.0;
constexpr int kSizeDecimals = 2;
// One name for each width, in column order. FillColumnWidthGrid indexes this array by row, so the
// list of default widths must not grow past these seven names.
constexpr const wchar_t* kMaterialColumnNames[] = {L"序号", L"图例", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"};

// Numbered from 1, like the grid rows: ColumnWidth1 belongs to 序号 and ColumnWidth7 to 备注.
std::wstring ColumnWidthKey(int column) { return L"ColumnWidth" + std::to_wstring(column); }

} // namespace

CTextOptionPage::CTextOptionPage()
    : cad::Dialog(IDD), m_strDimStyle(kDefaultTextStyle), m_strTableStyle(kDefaultTextStyle)
{
    // The box offers no "by layer": a stored colour it cannot show is kept
    // until the user chooses another.
    bind(kTextColorCombo, cad::UiEvent::selChange,
         [this](cad::Notification&) { m_nTextColorIndex = m_colorCombo.currentColor(); });
}

CTextOptionPage::~CTextOptionPage() = default;

// Loading and saving share this table, so a key cannot be read under one name and written under
// another. The table works on the page's members and is built anew for each use; a new setting
// needs its member and one entry here, besides its control.
CIniKeyTable CTextOptionPage::Keys()
{
    CIniKeyTable keys(kTextOptionSection);
    keys.Text(L"DimensionTextStyle", m_strDimStyle)
        .Number(L"dimensionTextHeight", m_dDimTextHeight, kSizeDecimals)
        .Number(L"dimensionWidthFactor", m_dDimWidthFactor, kSizeDecimals)
        .Text(L"TableTextStyle", m_strTableStyle)
        .Number(L"tableContentTextHeight", m_dTableContentTextHeight, kSizeDecimals)
        .Number(L"tableWidthFactor", m_dTableWidthFactor, kSizeDecimals)
        .Number(L"tableHeaderTextHeight", m_dTableHeaderTextHeight, kSizeDecimals)
        .Integer(L"TextColorIndex", m_nTextColorIndex)
        .Text(L"dimLayer", m_strDimLayer)
        .Text(L"tableLayer", m_strTableLayer)
        .Number(L"tableHeaderRowHeight", m_dTableHeaderRowHeight, kSizeDecimals)
        .Number(L"tableContentRowHeight", m_dTableContentRowHeight, kSizeDecimals);
    return keys;
}

bool CTextOptionPage::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // The lists must hold their styles before a stored style can be selected below.
    FillStyleCombos();
    // Members whose keys are missing keep the values they were constructed with.
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    CComboBoxUtil::SetComboBoxSel(m_dimStyleCombo, m_strDimStyle);
    CComboBoxUtil::SetComboBoxSel(m_tableStyleCombo, m_strTableStyle);
    // The stored colour need not be among the box's own entries, so it is added before it is
    // selected.
    m_colorCombo.addRecentColor(m_nTextColorIndex);
    m_colorCombo.setCurrentColor(m_nTextColorIndex);
    FillColumnWidthGrid();
    // Comes after Load, since it copies the members to the edits; earlier it would show the
    // defaults instead of the stored values.
    updateData(false);
    return true;
}

void CTextOptionPage::FillStyleCombos()
{
    std::vector<std::wstring> styles;
    CTextStyleUtil::GetAll(styles, cad::workingDatabase());
    // Offered even when the drawing has no such style (then twice when it has).
    styles.push_back(kDefaultTextStyle);
    for (cad::ComboBox* combo : {&m_dimStyleCombo, &m_tableStyleCombo}) {
        combo->resetContent();
        for (const std::wstring& style : styles)
            combo->addString(style);
        // A first selection only: onInitDialog asks for the stored style once the settings are
        // loaded.
        CComboBoxUtil::SetComboBoxSel(*combo, kDefaultTextStyle);
    }
}

void CTextOptionPage::FillColumnWidthGrid()
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    std::vector<double> widths;
    COptionUtil::GetDefaultMaterialColumnWidths(widths);
    // One row more than there are widths, for the headings: seven widths make eight rows.
    m_widthGrid.setRowCount(static_cast<int>(widths.size()) + 1);
    m_widthGrid.setColumnCount(2);
    m_widthGrid.setFixedRowCount(1);
    m_widthGrid.setFixedColumnCount(1);
    m_widthGrid.setItemText(0, 0, L"列名");
    m_widthGrid.setItemText(0, 1, L"列宽");
    for (int row = 1; row <= static_cast<int>(widths.size()); ++row) {
        // The default is passed into the read and stands unless the file has a value. Row 3, for
        // instance, takes widths[2], the key ColumnWidth3 and the name 工程名称.
        double width = widths[row - 1];
        ini.GetValueOfKey(kTextOptionSection, ColumnWidthKey(row), width);
        m_widthGrid.setItemText(row, 0, kMaterialColumnNames[row - 1]);
        // Shown with two decimals, the same number Save passes on when writing, so 12.5 appears as
        // 12.50.
        m_widthGrid.setItemText(row, 1, cad::format(L"%.2f", width));
    }
    m_widthGrid.autoSizeColumns();
}

void CTextOptionPage::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDimStyleCombo, m_dimStyleCombo);
    dx.control(kTableStyleCombo, m_tableStyleCombo);
    dx.control(kTextColorCombo, m_colorCombo);
    dx.control(kColumnWidthGrid, m_widthGrid);
    // Each range call tests the member that the number call just before it has exchanged, so the
    // two must stay together as a pair. When the controls are read, a value out of range makes
    // updateData fail, and Save then writes nothing.
    dx.number(kDimHeightEdit, m_dDimTextHeight);
    dx.range(m_dDimTextHeight, kMinTextSize, kMaxTextSize);
    dx.number(kDimWidthFactorEdit, m_dDimWidthFactor);
    dx.range(m_dDimWidthFactor, kMinWidthFactor, kMaxWidthFactor);
    dx.number(kTableHeaderHeightEdit, m_dTableHeaderTextHeight);
    dx.range(m_dTableHeaderTextHeight, kMinTextSize, kMaxTextSize);
    dx.number(kTableContentHeightEdit, m_dTableContentTextHeight);
    dx.range(m_dTableContentTextHeight, kMinTextSize, kMaxTextSize);
    dx.number(kTableWidthFactorEdit, m_dTableWidthFactor);
    dx.range(m_dTableWidthFactor, kMinWidthFactor, kMaxWidthFactor);
    dx.text(kDimLayerEdit, m_strDimLayer);
    dx.text(kTableLayerEdit, m_strTableLayer);
    dx.number(kHeaderRowHeightEdit, m_dTableHeaderRowHeight);
    dx.range(m_dTableHeaderRowHeight, kMinTextSize, kMaxTextSize);
    dx.number(kContentRowHeightEdit, m_dTableContentRowHeight);
    dx.range(m_dTableContentRowHeight, kMinTextSize, kMaxTextSize);
}

bool CTextOptionPage::Save()
{
    if (!updateData(true))
        return false;
    // doDataExchange attaches the style boxes but does not copy their choice, so it is fetched
    // here, before Keys writes the members. The colour needs no such step, as its handler updates
    // the member on every change of selection.
    m_strDimStyle = CComboBoxUtil::GetSelectedItem(m_dimStyleCombo);
    m_strTableStyle = CComboBoxUtil::GetSelectedItem(m_tableStyleCombo);
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    Keys().Save(ini);
    // Row 0 holds the headings. Row 1 is written as ColumnWidth1, the numbering
    // FillColumnWidthGrid reads back.
    for (int row = 1; row < m_widthGrid.rowCount(); ++row)
        ini.SetValueOfKey(kTextOptionSection, ColumnWidthKey(row),
                          CConvertUtil::ToDouble(m_widthGrid.itemText(row, 1)), kSizeDecimals);
    return true;
}
