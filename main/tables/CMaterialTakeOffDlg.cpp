/*
 * Runs the options dialog of the quantity table, built around a grid with one row per table
 * column. On opening, the default column names are joined by the saved custom ones, the grid is
 * filled from that list, and the saved cell settings are laid over it. OK collects the ticked rows
 * into the output columns, parses the floor range, saves the settings and closes; GetResult then
 * hands both parts to the caller. Grid row r stands for name r - 1, row 0 being the header, and
 * custom rows follow the default ones.
 */
#include "main/tables/CMaterialTakeOffDlg.h"

#include "main/tables/CMaterialOffUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDataFormatUtility.h"
#include "appcommon/CEditDialogUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CStringUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/MessageBox.h"

#include <climits>
#include <cwchar>

namespace {

constexpr int kStatLinkCheck = 447;
constexpr int kCablePathModeCombo = 448;
constexpr int kOutputGrid = 247;
constexpr int kAddColumnButton = 436;
constexpr int kDeleteColumnButton = 437;
constexpr int kFloorsEdit = 438;
constexpr int kFloorsMaxChars = 7;

constexpr const wchar_t* kTakeOffSection = L"MaterialTakeOffDlg";
constexpr int kNameColumn = 0, kOutputColumn = 1, kPrecisionColumn = 2, kAlignmentColumn = 3;
constexpr const wchar_t* kTakeOffAlignments[] = {L"左", L"中", L"右"};

std::vector<std::wstring> PrecisionPatterns()
{
    // Gives nine patterns, from "0" and "0.0" up to eight decimals. The preset "0.00" of FillGrid
    // is one of them.
    std::vector<std::wstring> patterns{L"0"};
    for (int n = 1; n <= 8; ++n)
        patterns.push_back(L"0." + std::wstring(static_cast<std::size_t>(n), L'0'));
    return patterns;
}

std::wstring GridRowKey(int nRow, int nColumn)
{
    // Row 3 and the precision column give "OutColGridCol3-2". Loading and saving both build their
    // keys here, so a changed format would lose the settings already stored.
    return L"OutColGridCol" + std::to_wstring(nRow) + L"-" + std::to_wstring(nColumn);
}

std::wstring CheckedKey(int nRow)
{
    return L"IsChecked" + std::to_wstring(nRow);
}

CIniFile TakeOffSettings()
{
    return CIniFile(CAppDirectoryUtility::GetIniFilePath());
}

// A positive whole number that fits an int.
bool ParseFloorNumber(const std::wstring& text, int& nValue)
{
    if (!CDataFormatUtility::IsPositiveInteger(text))
        return false;
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    // A number too long for long long comes back from wcstoll as the largest one, so it is refused
    // here too. The test must precede the narrowing cast.
    if (value > INT_MAX)
        return false;
    nValue = static_cast<int>(value);
    return true;
}

} // namespace

CMaterialTakeOffDlg::CMaterialTakeOffDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kAddColumnButton, [this] { OnAddColumn(); });
    bindClicked(kDeleteColumnButton, [this] { OnDeleteColumn(); });
}

CMaterialTakeOffDlg::~CMaterialTakeOffDlg() = default;

CMaterialTakeOffDlg::Result CMaterialTakeOffDlg::GetResult() const
{
    // Reads the members that onOK fills. The floors are the parsed numbers, not the text, and stay
    // 1 and 1 until a range has been accepted.
    Result result;
    result.outputColumns = m_outputColumns;
    result.options.m_nFirstStandardFloor = m_nFirstFloor;
    result.options.m_nLastStandardFloor = m_nLastFloor;
    result.options.m_bStatLinkBySet = m_nStatLinkBySet != 0 ? 1 : 0;
    result.options.m_cablePathStatMode = static_cast<CMaterialTableXData::CablePathMode>(m_nCablePathStatMode);
    return result;
}

bool CMaterialTakeOffDlg::ParseFloorBorders(const std::wstring& strText, int& nFirst, int& nLast)
{
    // "3-12" gives 3 and 12; "12-3" is refused because it runs downwards, and "5" because it has a
    // single part. The numbers go to locals first, so a refused text leaves the caller's values as
    // they were.
    std::vector<std::wstring> parts;
    CStringUtil::Split(CStringUtil::TrimRight(strText), L"-", parts, true);
    int nA = 0, nB = 0;
    if (parts.size() != 2 || !ParseFloorNumber(parts[0], nA) || !ParseFloorNumber(parts[1], nB) || nB < nA)
        return false;
    nFirst = nA;
    nLast = nB;
    return true;
}

std::optional<std::wstring> CMaterialTakeOffDlg::ColumnNameError(const std::wstring& strName)
{
    if (strName.empty())
        return L"列名不允许为空";
    // Custom names are saved as one list joined by commas, so a name holding a comma would come
    // back as two columns.
    if (strName.find(L',') != std::wstring::npos)
        return L"列名不允许含有逗号";
    return std::nullopt;
}

bool CMaterialTakeOffDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // The order matters: loading the keys appends the custom names to m_columnNames, so the
    // defaults must be there first, and FillGrid needs the finished list. The last step shows the
    // loaded values in the controls.
    m_defaultNames = CMaterialOffUtil::GetDefaultColumnNames();
    m_columnNames = m_defaultNames;
    Keys().Load(TakeOffSettings());
    FillGrid();
    updateData(false);
    return true;
}

void CMaterialTakeOffDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.check(kStatLinkCheck, m_nStatLinkBySet);
    dx.comboIndex(kCablePathModeCombo, m_nCablePathStatMode);
    dx.text(kFloorsEdit, m_strFloors);
    dx.maxChars(m_strFloors, kFloorsMaxChars);
    dx.control(kOutputGrid, m_grid);
}

CIniKeyTable CMaterialTakeOffDlg::Keys()
{
    // One description of the settings serves both directions: onInitDialog loads through it and
    // SaveSettings saves through it. It works on this dialog's own members, so it must not outlive
    // the dialog.
    CIniKeyTable keys(kTakeOffSection);
    keys.Converted(
            L"CustomCols",
            [this] {
                std::vector<std::wstring> custom;
                // Rows 1 to DefaultColumnCount() are the default columns, so the custom ones start
                // one further: with seven defaults, at row 8.
                for (int r = DefaultColumnCount() + 1; r < m_grid.rowCount(); ++r)
                    custom.push_back(m_grid.itemText(r, kNameColumn));
                return CStringUtil::Join(custom, L",");
            },
            [this](const std::wstring& text) {
                std::vector<std::wstring> custom;
                CStringUtil::Split(text, L",", custom, true);
                // Appends rather than replaces, which relies on m_columnNames holding just the
                // defaults when the settings are loaded.
                m_columnNames.insert(m_columnNames.end(), custom.begin(), custom.end());
            })
        .Text(L"FloorBorders", m_strFloors)
        .Integer(L"bStatLink", m_nStatLinkBySet)
        .Integer(L"cablePathStatMode", m_nCablePathStatMode);
    return keys;
}

void CMaterialTakeOffDlg::FillGrid()
{
    // Rebuilds the grid from m_columnNames. The header is set up while the grid has a single row;
    // the data rows are added afterwards.
    m_grid.deleteAllItems();
    m_grid.setRowCount(1);
    CGridCtrlUtil::InitGridHeader({L"列名", L"输出", L"精度", L"文字对齐"}, m_grid, 1, false);
    m_grid.setRowCount(static_cast<int>(m_columnNames.size()) + 1);
    const int widths[] = {160, 50, 80, 75};
    for (int c = 0; c < 4; ++c)
        m_grid.setColumnWidth(c, widths[c]);
    const std::vector<std::wstring> patterns = PrecisionPatterns();
    const std::vector<std::wstring> alignments(std::begin(kTakeOffAlignments), std::end(kTakeOffAlignments));
    // The quantity column is the last but one of the defaults: with seven of them, row 6. Its
    // precision cell is the one left editable below, so a change in the order of the default names
    // has to be followed here.
    const int nQuantityRow = DefaultColumnCount() - 1;
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        const bool bDefault = r <= DefaultColumnCount();
        m_grid.setItemText(r, kNameColumn, m_columnNames[static_cast<std::size_t>(r - 1)]);
        // A default column keeps its fixed name, while a custom one can be renamed in the grid.
        // The output check works the other way round: it can be changed on default rows and is
        // locked on custom ones.
        CGridCtrlUtil::SetCellReadOnlyState(m_grid, r, kNameColumn, bDefault);
        CGridCtrlUtil::SetCellCheckType(true, m_grid, r, kOutputColumn);
        CGridCtrlUtil::SetCellReadOnlyState(m_grid, r, kOutputColumn, !bDefault);
        CGridCtrlUtil::SetCellComboType(m_grid, r, kPrecisionColumn);
        CGridCtrlUtil::SetCellComboOptions(m_grid, r, kPrecisionColumn, patterns);
        CGridCtrlUtil::SetCellComboDwStyle(m_grid, r, kPrecisionColumn, cad::GridCellCombo::kDropDownList);
        m_grid.setItemText(r, kPrecisionColumn, L"0.00");
        CGridCtrlUtil::SetCellReadOnlyState(m_grid, r, kPrecisionColumn, r != nQuantityRow);
        CGridCtrlUtil::SetCellComboType(m_grid, r, kAlignmentColumn);
        CGridCtrlUtil::SetCellComboOptions(m_grid, r, kAlignmentColumn, alignments);
        CGridCtrlUtil::SetCellComboDwStyle(m_grid, r, kAlignmentColumn, cad::GridCellCombo::kDropDownList);
        // The first and seventh columns start left-aligned, the others centred.
        m_grid.setItemText(r, kAlignmentColumn, (r == 1 || r == 7) ? L"左" : L"中");
    }
    // Has to come last, since it writes saved values over the presets of the loop above.
    LoadGridSettings();
}

void CMaterialTakeOffDlg::LoadGridSettings()
{
    const CIniFile ini = TakeOffSettings();
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        for (int c : {kPrecisionColumn, kAlignmentColumn}) {
            std::wstring strText;
            // A key that is not found leaves the cell as FillGrid preset it, so a newly added row
            // still has a precision and an alignment.
            if (ini.GetValueOfKey(kTakeOffSection, GridRowKey(r, c), strText))
                m_grid.setItemText(r, c, strText);
        }
        int nChecked = 0;
        if (ini.GetValueOfKey(kTakeOffSection, CheckedKey(r), nChecked))
            CGridCtrlUtil::SetCellChecked(m_grid, r, kOutputColumn, nChecked == 1);
    }
    CGridCtrlUtil::SetCellBackColorTheme1(m_grid);
    m_grid.autoSizeRows();
}

void CMaterialTakeOffDlg::SaveSettings()
{
    const CIniFile ini = TakeOffSettings();
    // The keys go by row number, not by column name, so a saved setting belongs to a position in
    // the grid.
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        ini.SetValueOfKey(kTakeOffSection, GridRowKey(r, kPrecisionColumn), m_grid.itemText(r, kPrecisionColumn));
        ini.SetValueOfKey(kTakeOffSection, GridRowKey(r, kAlignmentColumn), m_grid.itemText(r, kAlignmentColumn));
        ini.SetValueOfKey(kTakeOffSection, CheckedKey(r), CGridCtrlUtil::GetCellChecked(m_grid, r, kOutputColumn) ? 1 : 0);
    }
    Keys().Save(ini);
}

void CMaterialTakeOffDlg::onOK()
{
    if (!updateData(true))
        return;
    // An earlier OK may have been refused halfway, leaving some columns in the map.
    m_outputColumns.clear();
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        // A row of zero height is passed over like an unticked one, so its name is not checked
        // either.
        if (m_grid.rowHeight(r) == 0 || !CGridCtrlUtil::GetCellChecked(m_grid, r, kOutputColumn))
            continue;
        const std::wstring strName = m_grid.itemText(r, kNameColumn);
        if (const auto error = ColumnNameError(strName)) {
            cad::MessageBox::show(*error);
            return;
        }
        const std::wstring strAlignment = m_grid.itemText(r, kAlignmentColumn);
        // Left is 0, centre 1, and any other text counts as right, 2.
        const int nAlignment = CStringUtil::CompareNoCase(strAlignment, L"左") == 0
                                   ? 0
                                   : (CStringUtil::CompareNoCase(strAlignment, L"中") == 0 ? 1 : 2);
        // The key is the column's place in the full list, so skipped rows leave gaps: with rows 1
        // and 3 ticked, the keys are 0 and 2.
        m_outputColumns[r - 1] = COutputColumn(r - 1, strName, m_grid.itemText(r, kPrecisionColumn), nAlignment);
    }
    // A refused range keeps the dialog open with the earlier floor numbers in place. Saving waits
    // until this and the name checks have passed, so a refused OK writes no settings.
    if (!ParseFloorBorders(m_strFloors, m_nFirstFloor, m_nLastFloor)) {
        cad::MessageBox::show(L"标准楼层数格式有误,请重新输入");
        return;
    }
    SaveSettings();
    endDialog(kOk);
}

bool CMaterialTakeOffDlg::onKeepFocus()
{
    return true;
}

void CMaterialTakeOffDlg::OnAddColumn()
{
    if (!updateData(true))
        return;
    // The custom names are read back from the grid, because a name typed there is not yet in
    // m_columnNames and FillGrid would wipe it out. The new column starts with an empty name,
    // which OK refuses if the row is ticked.
    m_columnNames = m_defaultNames;
    for (int r = DefaultColumnCount() + 1; r < m_grid.rowCount(); ++r)
        m_columnNames.push_back(m_grid.itemText(r, kNameColumn));
    m_columnNames.emplace_back();
    FillGrid();
}

void CMaterialTakeOffDlg::OnDeleteColumn()
{
    const int nRow = CEditDialogUtil::GetSelectedRow(&m_grid);
    // Row 0 is the header, so a usable selection starts at 1.
    if (nRow < 1) {
        cad::MessageBox::show(L"请选择有效的项");
        return;
    }
    if (nRow <= DefaultColumnCount()) {
        cad::MessageBox::show(L"请选择自定义列,缺省列不支持删除");
        return;
    }
    // The index is taken while the row still exists. Name and row are then removed together,
    // because FillGrid pairs them by position.
    const int nIndex = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    m_columnNames.erase(m_columnNames.begin() + nIndex);
    CGridCtrlUtil::DeleteRow(m_grid, nRow);
}
