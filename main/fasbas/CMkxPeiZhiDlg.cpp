/*
 * Lets the user edit how many modules of each type a box gets and compares the interfaces they
 * offer with those required. SetData has to come before the dialog opens, because onInitDialog
 * fills both grids from its values. The module grid then holds the working state: ModuleRows reads
 * it back as text, and RefreshAvailable turns it into the available counts. The stored
 * configuration is replaced only when onOK has passed all its checks.
 */
#include "main/fasbas/CMkxPeiZhiDlg.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/MessageBox.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kPeiZhiInterfaceGrid = 405;
constexpr int kPeiZhiModuleGrid = 406;
constexpr int kPeiZhiRefreshButton = 407;
constexpr int kPeiZhiAddButton = 408;
constexpr int kPeiZhiDeleteButton = 409;
constexpr int kPeiZhiRequiredRow = 1;
constexpr int kPeiZhiAvailableRow = 2;
constexpr const wchar_t* kPeiZhiDuplicateText = L"存在重复接口类型，请修改！";

// The types that count towards kMaxIoModules; modules of other types are not limited by it.
constexpr const wchar_t* kPeiZhiIoModuleTypes[] = {L"IB16", L"OB16", L"IE8", L"OE4"};

bool PeiZhiIsIoModuleType(const std::wstring& name)
{
    return std::any_of(std::begin(kPeiZhiIoModuleTypes), std::end(kPeiZhiIoModuleTypes),
                       [&name](const wchar_t* io) { return CStringUtil::CompareNoCase(name, io) == 0; });
}

} // namespace

CMkxPeiZhiDlg::CMkxPeiZhiDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kPeiZhiRefreshButton, [this] { OnRefresh(); });
    bindClicked(kPeiZhiAddButton, [this] { OnAddRow(); });
    bindClicked(kPeiZhiDeleteButton, [this] { OnDeleteRow(); });
}

CMkxPeiZhiDlg::~CMkxPeiZhiDlg() = default;

void CMkxPeiZhiDlg::SetData(const CBasDeviceUtil::InterfaceCounts& required, const std::map<std::wstring, int>& config,
                            const std::map<std::wstring, int>& channels, const std::vector<std::wstring>& typeNames)
{
    m_required = required;
    m_config = config;
    m_channels = channels;
    m_typeNames = typeNames;
}

// Compares names exactly, case included, and returns the first name met a second time: IB16, OE4,
// IB16 gives IB16. Two rows with an empty type also count as a duplicate.
std::optional<std::wstring> CMkxPeiZhiDlg::FindDuplicateType(const std::vector<ModuleRow>& rows)
{
    std::set<std::wstring> seen;
    for (const ModuleRow& row : rows)
        if (!seen.insert(row.first).second)
            return row.first;
    return std::nullopt;
}

// Adds up quantities, not rows: 3 of IB16 and 2 of OE4 make 5, and a row of a type outside the
// list adds nothing.
int CMkxPeiZhiDlg::CountIoModules(const std::vector<ModuleRow>& rows)
{
    int count = 0;
    for (const ModuleRow& row : rows)
        if (PeiZhiIsIoModuleType(row.first))
            count += CConvertUtil::ToLong(row.second);
    return count;
}

// The position of a type in typeNames is its interface kind, so that list must follow the order of
// the grid's columns. The second type with 16 channels and a quantity of 2 gives 32 in the DI
// column.
CBasDeviceUtil::InterfaceCounts CMkxPeiZhiDlg::AvailableInterfaces(const std::vector<ModuleRow>& rows,
                                                                   const std::map<std::wstring, int>& channels,
                                                                   const std::vector<std::wstring>& typeNames)
{
    CBasDeviceUtil::InterfaceCounts available{};
    for (const ModuleRow& row : rows) {
        const auto channel = channels.find(row.first);
        const auto place = std::find(typeNames.begin(), typeNames.end(), row.first);
        const auto kind = static_cast<size_t>(place - typeNames.begin());
        // Skips a type without a channel count, one not in the list, and one whose position lies
        // beyond the interface kinds.
        if (channel == channels.end() || place == typeNames.end() || kind >= available.size())
            continue;
        // Assigns instead of adding, so a repeated type would overwrite the earlier row;
        // RefreshAvailable rejects duplicates before it calls this.
        available[kind] = channel->second * CConvertUtil::ToLong(row.second);
    }
    return available;
}

// On a repeated type emplace keeps the first row, a case onOK has already refused. The map sorts
// by name, so rows reopened from it may stand in another order than the user entered them.
std::map<std::wstring, int> CMkxPeiZhiDlg::ConfigOfRows(const std::vector<ModuleRow>& rows)
{
    std::map<std::wstring, int> config;
    for (const ModuleRow& row : rows)
        config.emplace(row.first, CConvertUtil::ToLong(row.second));
    return config;
}

bool CMkxPeiZhiDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    InitInterfaceGrid();
    InitModuleGrid();
    // Needs both grids filled: it reads the module rows and writes to the interface grid.
    RefreshAvailable();
    updateData(false);
    return true;
}

void CMkxPeiZhiDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kPeiZhiInterfaceGrid, m_interfaceGrid);
    dx.control(kPeiZhiModuleGrid, m_moduleGrid);
}

void CMkxPeiZhiDlg::InitInterfaceGrid()
{
    m_interfaceGrid.setRowCount(3);
    m_interfaceGrid.setColumnCount(6);
    m_interfaceGrid.setFixedRowCount(1);
    m_interfaceGrid.setFixedColumnCount(1);
    m_interfaceGrid.setEditable(false);
    const wchar_t* headers[] = {L"通信接口", L"DI", L"DO", L"AI", L"AO"};
    // Column 0 holds the row labels, so column col belongs to count and header col - 1. The
    // available row shows 0 until RefreshAvailable fills it.
    for (int col = 1; col <= CBasDeviceUtil::kInterfaceKinds; ++col) {
        m_interfaceGrid.setItemText(0, col, headers[col - 1]);
        m_interfaceGrid.setItemText(kPeiZhiRequiredRow, col, std::to_wstring(m_required[col - 1]));
        m_interfaceGrid.setItemText(kPeiZhiAvailableRow, col, L"0");
        m_interfaceGrid.setColumnWidth(col, col == 1 ? 55 : 40);
    }
    m_interfaceGrid.setItemText(kPeiZhiRequiredRow, 0, L"需求接口数");
    m_interfaceGrid.setItemText(kPeiZhiAvailableRow, 0, L"实际接口数");
    m_interfaceGrid.autoSizeRows();
}

void CMkxPeiZhiDlg::InitModuleGrid()
{
    CGridCtrlUtil::InitGridHeader({L"模块类型", L"数量"}, m_moduleGrid, 1, false);
    m_moduleGrid.setEditable(true);
    // One row more than the configuration has entries, for the header in row 0.
    m_moduleGrid.setRowCount(static_cast<int>(m_config.size()) + 1);
    int row = 1;
    for (const auto& [name, number] : m_config) {
        SetTypeCell(row, name);
        m_moduleGrid.setItemText(row++, 1, std::to_wstring(number));
    }
    m_moduleGrid.setColumnWidth(0, 105);
    m_moduleGrid.setColumnWidth(1, 105);
    m_moduleGrid.autoSizeRows();
}

// Makes the cell a drop-down list, so that a type is picked from m_typeNames and not typed freely.
void CMkxPeiZhiDlg::SetTypeCell(int row, const std::wstring& typeName)
{
    CGridCtrlUtil::SetCellComboType(m_moduleGrid, row, 0);
    CGridCtrlUtil::SetCellComboOptions(m_moduleGrid, row, 0, m_typeNames);
    CGridCtrlUtil::SetCellComboDwStyle(m_moduleGrid, row, 0, cad::GridCellCombo::kDropDownList);
    m_moduleGrid.setItemText(row, 0, typeName);
}

std::vector<CMkxPeiZhiDlg::ModuleRow> CMkxPeiZhiDlg::ModuleRows() const
{
    std::vector<ModuleRow> rows;
    // Starts at 1 to leave out the header row; quantities stay text until a caller converts them.
    for (int row = 1; row < m_moduleGrid.rowCount(); ++row)
        rows.emplace_back(m_moduleGrid.itemText(row, 0), m_moduleGrid.itemText(row, 1));
    return rows;
}

// On a duplicate type it tells the user and returns false, with m_available and the displayed
// counts left as they were.
bool CMkxPeiZhiDlg::RefreshAvailable()
{
    const std::vector<ModuleRow> rows = ModuleRows();
    if (FindDuplicateType(rows)) {
        cad::MessageBox::show(kPeiZhiDuplicateText);
        return false;
    }
    m_available = AvailableInterfaces(rows, m_channels, m_typeNames);
    for (int col = 1; col <= CBasDeviceUtil::kInterfaceKinds; ++col)
        m_interfaceGrid.setItemText(kPeiZhiAvailableRow, col, std::to_wstring(m_available[col - 1]));
    m_interfaceGrid.autoSizeRows();
    return true;
}

void CMkxPeiZhiDlg::OnRefresh()
{
    RefreshAvailable();
}

// The new row starts with the first type, which may already be in use; that is reported at the
// next refresh or on OK. The available counts are not recomputed here either.
void CMkxPeiZhiDlg::OnAddRow()
{
    const int row = m_moduleGrid.insertRow(L"");
    SetTypeCell(row, m_typeNames.empty() ? std::wstring() : m_typeNames.front());
    m_moduleGrid.autoSizeRows();
}

void CMkxPeiZhiDlg::OnDeleteRow()
{
    const int row = m_moduleGrid.selectedCellRange().minRow;
    // Row 0 is the header and must not be deleted, so any index below 1 counts as no selection.
    if (row < 1 || row >= m_moduleGrid.rowCount())
        cad::MessageBox::show(L"请至少选中一行！");
    else
        m_moduleGrid.deleteRow(row);
    m_moduleGrid.autoSizeRows();
}

// Asks once, at the first kind that falls short, and the answer settles the result for all kinds.
// It compares m_available, so RefreshAvailable must have run on the current rows.
bool CMkxPeiZhiDlg::CanCoverRequirement()
{
    for (size_t k = 0; k < m_required.size(); ++k)
        if (m_available[k] < m_required[k])
            return cad::MessageBox::show(L"实际能够提供的接口数量少于需要的接口数量\n是否继续?", L"",
                                         cad::MessageBox::yesNo) == cad::Dialog::kYes;
    return true;
}

// Each failed check returns without calling the base class, so the dialog stays open with the
// user's rows and m_config keeps its former value.
void CMkxPeiZhiDlg::onOK()
{
    if (!updateData(true))
        return;
    const std::vector<ModuleRow> rows = ModuleRows();
    if (FindDuplicateType(rows)) {
        cad::MessageBox::show(kPeiZhiDuplicateText);
        return;
    }
    if (CountIoModules(rows) > kMaxIoModules) {
        cad::MessageBox::show(L"非通信接口模块最多支持8个.");
        return;
    }
    // The order matters: the refresh brings m_available up to date with rows edited since the last
    // one, and only then is it compared with the requirement.
    if (!RefreshAvailable() || !CanCoverRequirement())
        return;
    m_config = ConfigOfRows(rows);
    cad::Dialog::onOK();
}
