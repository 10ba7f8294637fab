/*
 * Lists results in a grid and takes the drawing view to the chosen one. The setters only store
 * rows, highlights and size; Refresh applies them, first when the dialog is set up. The locate
 * button, a double click and a step to the previous or next row all come to OnLocate, which reads
 * the selected grid row and hands its result to Locate. Grid row 0 holds the headers, so result i,
 * counted from 0, stands in grid row i + 1.
 */
#include "common/drawing/CResultLocateDlg.h"

#include "common/drawing/CPointUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/drawing/CViewUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/Display.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/platform/Format.h"
#include "host/ui/Control.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/UiWork.h"

#include <numbers>

namespace {

constexpr int kGrid = 218;
constexpr int kLocateButton = 219;
constexpr int kNextButton = 220;
constexpr int kPreviousButton = 221;
constexpr int kCountText = 222;
constexpr double kViewFactor = 10.0;

// A red cross on the screen at the place, the screen redrawn first; its
// arms reach 1/20 of the view height along the diagonals. (The shared
// point utilities make the same mark; this window keeps its own.)
void MoveControl(cad::Dialog& dialog, int id, int dx, int dy, int growX, int growY)
{
    cad::Control* control = dialog.control(id);
    if (!control)
        return;
    // The move shifts both edges, the growth only the right and bottom ones. An extent from 10 to
    // 110 with a move of 5 and a growth of 20 becomes 15 to 135.
    cad::UiRect r = control->rect();
    r.left += dx;
    r.right += dx + growX;
    r.top += dy;
    r.bottom += dy + growY;
    control->setRect(r);
}

} // namespace

CResultLocateDlg* CResultLocateDlg::s_pOpenWindow = nullptr;

CResultLocateDlg::CResultLocateDlg() : cad::Dialog(IDD)
{
    bindClicked(kLocateButton, [this] { OnLocate(); });
    bindClicked(kPreviousButton, [this] { OnPrevious(); });
    bindClicked(kNextButton, [this] { OnNext(); });
    bind(kGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { OnLocate(); });
}

CResultLocateDlg::~CResultLocateDlg() = default;

void CResultLocateDlg::SetRows(const std::vector<std::wstring>& headers, const std::vector<ResultRow>& rows)
{
    m_headers = headers;
    m_rows = rows;
}

void CResultLocateDlg::SetHighlightRows(const std::vector<int>& rows)
{
    // The numbers count results from 0, not grid rows; duplicates fall together in the set.
    m_highlightRows = std::set<int>(rows.begin(), rows.end());
}

void CResultLocateDlg::SetSize(int nWidth, int nHeight)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
}

void CResultLocateDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kGrid, m_grid);
    dx.text(kCountText, m_strCount);
}

bool CResultLocateDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    Refresh();
    return true;
}

void CResultLocateDlg::Refresh()
{
    ApplySize();
    FillGrid();
    m_strCount = cad::format(L"共有%d条记录.", static_cast<int>(m_rows.size()));
    updateData(false);
}

// The window takes the size without moving; the grid grows with it and the
// buttons keep their place at the bottom (locate at the right).
void CResultLocateDlg::ApplySize()
{
    // Without a width the dialog keeps the size it has, whatever the height says.
    if (m_nWidth <= 0)
        return;
    // Both differences are taken before the resize, which changes the client area. From 600 to 800
    // wide dx is 200: the grid grows by it and the locate button moves by it.
    const int dx = m_nWidth - clientRect().width();
    const int dy = m_nHeight - clientRect().height();
    resize(m_nWidth, m_nHeight);
    MoveControl(*this, kGrid, 0, 0, dx, dy);
    MoveControl(*this, kPreviousButton, 0, dy, 0, 0);
    MoveControl(*this, kNextButton, 0, dy, 0, 0);
    MoveControl(*this, kLocateButton, dx, dy, 0, 0);
}

void CResultLocateDlg::FillGrid()
{
    m_grid.deleteAllItems();
    const int columns = static_cast<int>(m_headers.size());
    // One row more than there are results, for the headers, and below one column more than there
    // are headers, for the running number.
    m_grid.setRowCount(static_cast<int>(m_rows.size()) + 1);
    m_grid.setColumnCount(columns + 1);
    m_grid.setFixedRowCount(1);
    m_grid.setFixedColumnCount(1);
    m_grid.setItemText(0, 0, L"序号");
    for (int j = 0; j < columns; ++j)
        m_grid.setItemText(0, j + 1, m_headers[j]);
    for (int i = 1; i <= static_cast<int>(m_rows.size()); ++i) {
        m_grid.setItemText(i, 0, std::to_wstring(i));
        const std::vector<std::wstring>& texts = m_rows[i - 1].m_cellTexts;
        // The highlight set counts from 0 and the grid from 1.
        const bool highlighted = m_highlightRows.count(i - 1) > 0;
        // A row with fewer texts than headers leaves its last cells without text; texts beyond the
        // headers are not shown.
        for (int j = 0; j < columns && j < static_cast<int>(texts.size()); ++j) {
            m_grid.setItemText(i, j + 1, texts[j]);
            if (highlighted)
                CGridCtrlUtil::SetItemFgColorToRed(m_grid, i, j + 1);
        }
    }
    m_grid.setEditable(false);
    // Comes after the texts are in, since the widths depend on them.
    m_grid.autoSizeColumns();
}

void CResultLocateDlg::onCancel()
{
    cad::Dialog::onCancel();
    destroy();
}

void CResultLocateDlg::postNcDestroy()
{
    // Only the window registered as the open one deletes itself; any other object is left to its
    // owner.
    if (s_pOpenWindow == this) {
        s_pOpenWindow = nullptr;
        // The driver may still be delivering the action that closed us.
        cad::postUiWork([this] { delete this; });
    }
    cad::Dialog::postNcDestroy();
}

void CResultLocateDlg::OnLocate()
{
    const int gridRow = CGridCtrlUtil::GetMinSelectedRow(m_grid);
    // Only grid rows from 1 to the number of results have a result behind them; the header row is
    // passed over.
    if (gridRow < 1 || gridRow > static_cast<int>(m_rows.size()))
        return;
    Locate(m_rows[gridRow - 1]);
}

void CResultLocateDlg::Locate(const ResultRow& row)
{
    if (row.m_ids.empty()) {
        CViewUtil::SetCenter(cad::Point2d(row.m_ptLocation.x, row.m_ptLocation.y));
    } else {
        // The first entity alone sets the view, while every entity that opens is highlighted
        // below.
        if (row.m_ids.front().isValid())
            CViewUtil::Set(row.m_ids.front(), kViewFactor);
        cad::DocumentManager& documents = cad::DocumentManager::instance();
        cad::Document* doc = documents.curDocument();
        // Highlighting goes on without the lock too; the flag sees to it that only a lock taken
        // here is given back.
        const bool locked = doc && documents.lockDocument(doc) == cad::Status::ok;
        for (const cad::ObjectId& id : row.m_ids) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            if (entity)
                entity->highlight();
        }
        if (locked)
            documents.unlockDocument(doc);
    }
    // The host has no window of its own to hand the focus to.
    CPointUtil::AddTempMarkPoint(row.m_ptLocation, true);
}

void CResultLocateDlg::OnPrevious() { Step(-1); }

void CResultLocateDlg::OnNext() { Step(1); }

void CResultLocateDlg::Step(int nDirection)
{
    const int rowCount = m_grid.rowCount();
    const int first = CGridCtrlUtil::GetMinSelectedRow(m_grid);
    // A step back needs a result row above, a step forward one below. With five results rowCount
    // is 6: back works from rows 2 to 5, forward from 1 to 4.
    const bool movable = nDirection < 0 ? first > 1 && first < rowCount : first > 0 && first < rowCount - 1;
    if (!movable)
        return;
    int target = first + nDirection;
    if (m_bHighlightOnly) {
        // Passes over rows that are not highlighted. With results 0 and 3 highlighted, a step
        // forward from grid row 1 goes past 2 and 3 and stops at 4.
        while (target >= 1 && target < rowCount && m_highlightRows.count(target - 1) == 0)
            target += nDirection;
        // No highlighted row lies in that direction, so the selection and the view stay where they
        // are.
        if (target < 1 || target >= rowCount) {
            cad::MessageBox::show(nDirection < 0 ? L"已到达第一条高亮显示的行." : L"已到达最后一条高亮显示的行.");
            return;
        }
    }
    SelectAndLocate(target);
}

void CResultLocateDlg::SelectAndLocate(int nGridRow)
{
    // The selection has to be set before OnLocate, which reads the row back from the grid.
    m_grid.setSelectedRange(nGridRow, 1, nGridRow, 1);
    m_grid.setFocusCell(nGridRow, 1);
    CGridCtrlUtil::EnsureVisibleRow(m_grid, nGridRow);
    OnLocate();
}
