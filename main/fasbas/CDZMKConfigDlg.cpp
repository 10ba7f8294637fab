/*
 * Lets the user edit the input and output counts of the address-module kinds in a small grid and
 * stores them on OK. The kinds are loaded into m_kinds and copied to the grid when the dialog
 * opens; from then on the grid holds the edits, and m_kinds is stale until ReadGrid rebuilds it in
 * onOK. Row 0 is the header, so kind i stands in row i + 1 and the row limits include the header.
 */
#include "main/fasbas/CDZMKConfigDlg.h"

#include "appcommon/CFasMkUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kFasKindGrid = 247;
constexpr int kFasAddKindButton = 408;
constexpr int kFasDeleteKindButton = 409;
constexpr int kFasInColumn = 1;
constexpr int kFasOutColumn = 2;
// The header row and two kinds.
constexpr int kFasMostKindRows = 3;
// The header row and one kind.
constexpr int kFasFewestKindRows = 2;

} // namespace

CDZMKConfigDlg::CDZMKConfigDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kFasAddKindButton, [this] { OnAddRow(); });
    bindClicked(kFasDeleteKindButton, [this] { OnDeleteRow(); });
}

CDZMKConfigDlg::~CDZMKConfigDlg() = default;

std::optional<std::wstring> CDZMKConfigDlg::CheckKinds(const std::vector<CFasMk>& kinds)
{
    // The sums run over all kinds, so one kind may lack inputs or outputs if another has them: (8,
    // 0) with (0, 4) passes, while (8, 0) with (4, 0) is refused because no output is left. The
    // wide type leaves room for adding large counts.
    long long nIn = 0, nOut = 0;
    for (const CFasMk& kind : kinds) {
        nIn += kind.GetDiCount();
        nOut += kind.GetDoCount();
    }
    if (nIn <= 0 || nOut <= 0)
        return L"IO总数量至少为1!";
    return std::nullopt;
}

bool CDZMKConfigDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // The columns and header are set up before FillGrid, which writes only the rows below them.
    InitGrid();
    CFasMkUtil::LoadFasMks(m_kinds);
    FillGrid();
    return true;
}

void CDZMKConfigDlg::doDataExchange(cad::DataExchange& dx) { dx.control(kFasKindGrid, m_grid); }

void CDZMKConfigDlg::InitGrid()
{
    m_grid.setEditable(true);
    // Only the header row exists at first; the fixed row and column keep the titles and the
    // numbers apart from the counts.
    m_grid.setRowCount(1);
    m_grid.setColumnCount(3);
    m_grid.setFixedRowCount(1);
    m_grid.setFixedColumnCount(1);
    m_grid.setItemText(0, 0, L"序号");
    m_grid.setItemText(0, kFasInColumn, L"I数量");
    m_grid.setItemText(0, kFasOutColumn, L"O数量");
    m_grid.autoSize();
    m_grid.autoSizeRows();
}

void CDZMKConfigDlg::FillGrid()
{
    // Two kinds give three rows, and row 2 then shows the kind at index 1.
    m_grid.setRowCount(static_cast<int>(m_kinds.size()) + 1);
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        const CFasMk& kind = m_kinds[static_cast<std::size_t>(r - 1)];
        m_grid.setItemText(r, 0, std::to_wstring(r));
        m_grid.setItemText(r, kFasInColumn, std::to_wstring(kind.GetDiCount()));
        m_grid.setItemText(r, kFasOutColumn, std::to_wstring(kind.GetDoCount()));
    }
    m_grid.autoSizeRows();
    m_grid.refresh();
}

void CDZMKConfigDlg::ReadGrid()
{
    // Clearing first keeps a second OK after a refusal from adding the same kinds again.
    m_kinds.clear();
    for (int r = 1; r < m_grid.rowCount(); ++r)
        m_kinds.emplace_back(CConvertUtil::ToLong(m_grid.itemText(r, kFasInColumn)),
                             CConvertUtil::ToLong(m_grid.itemText(r, kFasOutColumn)));
}

void CDZMKConfigDlg::OnAddRow()
{
    const int nRows = m_grid.rowCount();
    if (nRows >= kFasMostKindRows) {
        cad::MessageBox::show(L"最多两条!");
        return;
    }
    m_grid.setRowCount(nRows + 1);
    // The old row count is both the index of the new row and its number: with the header and one
    // kind it is 2, so the new row is row 2 and is numbered 2.
    m_grid.setItemText(nRows, 0, std::to_wstring(nRows));
    m_grid.setItemText(nRows, kFasInColumn, L"0");
    m_grid.setItemText(nRows, kFasOutColumn, L"0");
    m_grid.refresh();
}

void CDZMKConfigDlg::OnDeleteRow()
{
    const int nRows = m_grid.rowCount();
    if (nRows <= kFasFewestKindRows) {
        cad::MessageBox::show(L"最少一条!");
        return;
    }
    // The rows below the selected one move up over it, numbers staying; with
    // no row of kinds selected only the last row goes.
    const int nSelected = m_grid.selectedCellRange().minRow;
    // With two kinds and row 1 selected, the counts of row 2 are copied into row 1 and row 2 is
    // then removed. With the last row selected the loop does not run, and that row is simply
    // removed.
    if (nSelected >= 1)
        for (int r = nSelected + 1; r < nRows; ++r) {
            m_grid.setItemText(r - 1, kFasInColumn, m_grid.itemText(r, kFasInColumn));
            m_grid.setItemText(r - 1, kFasOutColumn, m_grid.itemText(r, kFasOutColumn));
        }
    m_grid.deleteRow(nRows - 1);
    m_grid.refresh();
}

void CDZMKConfigDlg::onOK()
{
    ReadGrid();
    // A refusal returns before the base onOK, so the dialog stays open with the grid as the user
    // left it.
    if (const auto refusal = CheckKinds(m_kinds)) {
        cad::MessageBox::show(*refusal);
        return;
    }
    if (!CFasMkUtil::SaveFasMks(m_kinds))
        CRefusalUtil::ShowBox(L"设置信息失败", L"the module kinds were not saved");
    cad::Dialog::onOK();
}

bool CDZMKConfigDlg::onKeepFocus() { return true; }
