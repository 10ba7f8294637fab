/*
 * Paints a grid control into a scroll area and turns mouse and keys into text commands sent to the
 * model through act. refreshState sums the model's row heights and column widths into edge
 * positions; painting, hit testing and the scroll ranges work from these, so it has to run after
 * the grid's layout changes. Selection and focus are read from the model at each paint, while the
 * view keeps the edges, the anchor of a shift selection and the one open cell editor. That editor
 * is a child widget lying over its cell, and finishEdit closes it before a press, a scroll or
 * another edit goes on.
 */
#include "host/desktop/GridView.h"

#include "host/desktop/CanvasPainter.h"
#include "host/desktop/QtText.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/DialogFont.h"
#include "host/ui/Grid.h"
#include "host/ui/GridCell.h"
#include "host/ui/GridCellCheck.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/SystemColors.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

namespace cad {

namespace {

// Indices count from 0 and include the fixed rows and columns, so the first cell below a single
// header row is "1,0".
std::wstring cellName(int row, int col) { return std::to_wstring(row) + L"," + std::to_wstring(col); }

} // namespace

// The scrolling area the grid paints into; mouse and keys go to the view.
class GridArea : public QAbstractScrollArea {
public:
    GridArea(GridView& view, QWidget* parent) : QAbstractScrollArea(parent), view_(view)
    {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        view_.paint(p);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        setFocus();
        if (e->button() == Qt::LeftButton)
            view_.pressed(e->position().toPoint(), e->modifiers() & Qt::ShiftModifier);
        else if (e->button() == Qt::RightButton)
            view_.rightClicked(e->position().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            view_.doubleClicked(e->position().toPoint());
    }
    void keyPressEvent(QKeyEvent* e) override { view_.key(e->key()); }
    // The editor is placed once, when it opens, and is not moved along with its cell, so scrolling
    // commits it. The whole viewport is repainted because the fixed cells stay in place while the
    // others shift.
    void scrollContentsBy(int, int) override
    {
        view_.finishEdit(true);
        viewport()->update();
    }
    // The cell edges do not depend on the window's size, so only the scroll ranges have to follow
    // it.
    void resizeEvent(QResizeEvent*) override { view_.updateScrollRanges(); }

private:
    GridView& view_;
};

GridView::GridView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    area_ = new GridArea(*this, parent);
    area_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

QWidget* GridView::widget() const { return area_; }

// The cast is unchecked: the view has to be constructed with a control that is a Grid.
Grid& GridView::grid() const { return static_cast<Grid&>(control()); }

// Takes 0 up to and including the row count of the last refreshState; that last index gives the
// bottom edge of the final row. Beyond it, at throws.
int GridView::rowTop(int row) const { return rowTops_.at(row); }

int GridView::columnLeft(int col) const { return columnLefts_.at(col); }

// The ranges are in pixels: rows of 500 in total in a view 200 high scroll from 0 to 300. A page
// is the view less the fixed rows, so with 20 of those it moves 180 and skips no row hidden behind
// them. The edge lists are empty until the first refreshState, which gives ranges of 0.
void GridView::updateScrollRanges()
{
    const Grid& g = grid();
    const int fixedHeight = rowTops_.empty() ? 0 : rowTops_[std::min(g.fixedRowCount(), g.rowCount())];
    const int fixedWidth = columnLefts_.empty() ? 0 : columnLefts_[std::min(g.fixedColumnCount(), g.columnCount())];
    const QSize view = area_->viewport()->size();
    const int totalHeight = rowTops_.empty() ? 0 : rowTops_.back();
    const int totalWidth = columnLefts_.empty() ? 0 : columnLefts_.back();
    area_->verticalScrollBar()->setRange(0, std::max(0, totalHeight - view.height()));
    area_->verticalScrollBar()->setPageStep(std::max(1, view.height() - fixedHeight));
    area_->verticalScrollBar()->setSingleStep(Grid::kDefaultRowHeight);
    area_->horizontalScrollBar()->setRange(0, std::max(0, totalWidth - view.width()));
    area_->horizontalScrollBar()->setPageStep(std::max(1, view.width() - fixedWidth));
}

int GridView::screenColumnWidth(int col) const
{
    // The model measures texts with the dialog font's fixed metrics, which
    // the screen's font may exceed: a column the model made wide enough for
    // its texts is widened until they fit on screen too.
    const Grid& g = grid();
    const int width = g.columnWidth(col);
    if (width <= 0)
        return width;
    const QFontMetrics metrics(area_->viewport()->font());
    int modelNeed = 0, screenNeed = 0;
    for (int r = 0; r < g.rowCount(); ++r) {
        // A merged block's text spreads over several cells, so it says nothing about the width
        // this one column needs.
        const GridCell* cell = g.cell(r, col);
        if (!cell || cell->isMerged() || cell->mergedWith().isValid())
            continue;
        const std::wstring text = cell->text();
        const int extent = cell->extent().x;
        const int screenText = metrics.boundingRect(QRect(), 0, qtText(text)).width();
        modelNeed = std::max(modelNeed, extent);
        // The grid line takes the cell's last pixel.
        screenNeed = std::max(screenNeed, extent - DialogFont::textWidth(text) + screenText + 1);
    }
    // If the model needs 50, 40 of it text that takes 46 on screen, the screen needs 50 - 40 + 46
    // + 1 = 57. A column of 50 then becomes 57, while one of 45, too narrow even for the model,
    // stays at 45.
    return width >= modelNeed ? std::max(width, screenNeed) : width;
}

void GridView::refreshState()
{
    const Grid& g = grid();
    // Each list has one entry more than there are rows or columns: heights 20 and 30 give tops 0,
    // 20, 50.
    std::vector<int> tops{0}, lefts{0};
    for (int r = 0; r < g.rowCount(); ++r)
        tops.push_back(tops.back() + g.rowHeight(r));
    for (int c = 0; c < g.columnCount(); ++c)
        lefts.push_back(lefts.back() + screenColumnWidth(c));
    if (tops != rowTops_ || lefts != columnLefts_) {
        // The edit is dropped before the ranges change. A shrinking range can move a scroll bar,
        // and scrollContentsBy would then commit the text instead.
        finishEdit(false);
        rowTops_ = std::move(tops);
        columnLefts_ = std::move(lefts);
        updateScrollRanges();
    }
    area_->viewport()->update();
}

// The result is in viewport pixels and can lie outside the visible part. For a merged cell it
// covers the whole block, which scrolls or stays according to the row and column passed in.
QRect GridView::cellRect(int row, int col) const
{
    const Grid& g = grid();
    GridCellRange span{row, col, row, col};
    if (const GridCell* c = g.cell(row, col); c && c->isMerged())
        span = c->mergeRange();
    const int x0 = columnLeft(span.minCol), x1 = columnLeft(span.maxCol + 1);
    const int y0 = rowTop(span.minRow), y1 = rowTop(span.maxRow + 1);
    // Fixed rows and columns stay; the others move with the scroll bars.
    const int dx = col < g.fixedColumnCount() ? 0 : area_->horizontalScrollBar()->value();
    const int dy = row < g.fixedRowCount() ? 0 : area_->verticalScrollBar()->value();
    return QRect(x0 - dx, y0 - dy, x1 - x0, y1 - y0);
}

// Each cell is tested by its own unmerged rectangle, then mapped to its block's origin, so a press
// anywhere in a block counts for its first cell. Fixed cells have the lowest indices and are met
// before the scrolled cells lying beneath them. A pixel on no cell gives -1, -1.
std::pair<int, int> GridView::cellAt(const QPoint& pixel) const
{
    const Grid& g = grid();
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.columnCount(); ++c) {
            const int width = columnLeft(c + 1) - columnLeft(c);
            if (width <= 0 || g.rowHeight(r) <= 0)
                continue;
            const QRect plain = QRect(columnLeft(c) - (c < g.fixedColumnCount() ? 0 : area_->horizontalScrollBar()->value()),
                                      rowTop(r) - (r < g.fixedRowCount() ? 0 : area_->verticalScrollBar()->value()),
                                      width, g.rowHeight(r));
            if (plain.contains(pixel)) {
                const GridCellId origin = g.mergeOrigin(r, c);
                return {origin.row, origin.col};
            }
        }
    return {-1, -1};
}

void GridView::paint(QPainter& p) const
{
    const Grid& g = grid();
    const QColor face = CanvasPainter::colorOf(SystemColors::get(SystemColor::buttonFace));
    p.fillRect(area_->viewport()->rect(), CanvasPainter::colorOf(g.textBkColor()));
    CanvasPainter painter(p, *area_);
    // When the model has gained or lost rows or columns since the last refreshState, the edges no
    // longer match its indices, so just the background is painted.
    if (rowTops_.size() != static_cast<size_t>(g.rowCount()) + 1 ||
        columnLefts_.size() != static_cast<size_t>(g.columnCount()) + 1)
        return;
    const GridCellId focus = g.focusCell();
    // Scrolling cells first, then the fixed ones over them.
    for (const bool fixedPass : {false, true})
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < g.columnCount(); ++c) {
                const bool fixed = g.isCellFixed(r, c);
                if (fixed != fixedPass || g.columnWidth(c) <= 0 || g.rowHeight(r) <= 0)
                    continue;
                if (g.mergeOrigin(r, c) != GridCellId{r, c})
                    continue; // covered by a merged block, drawn with its first cell
                const QRect box = cellRect(r, c);
                if (!box.intersects(area_->viewport()->rect()))
                    continue;
                GridCell* cell = g.cell(r, c);
                if (!cell)
                    continue;
                CellCanvas canvas;
                // QRect::right is the last pixel inside, while the box passed here ends one past
                // it: left 10 and width 50 give 59, passed as 60.
                cell->draw(canvas, r, c, {box.left(), box.top(), box.right() + 1, box.bottom() + 1}, true);
                // The grid's default fixed colour is the button face.
                painter.paint(canvas, {fixed ? face : QColor(),
                                       static_cast<int>(Qt::AlignVCenter | (fixed ? Qt::AlignHCenter : Qt::AlignLeft)),
                                       cell->margin()});
                // Laid over the finished cell and partly transparent, so the text stays readable
                // beneath it.
                if (!fixed && g.isCellSelected(r, c))
                    p.fillRect(box, QColor(0, 120, 215, 90));
                if (g.gridLines() != 0) {
                    p.setPen(fixed ? QColor(160, 160, 160) : QColor(208, 208, 208));
                    p.drawLine(box.topRight(), box.bottomRight());
                    p.drawLine(box.bottomLeft(), box.bottomRight());
                }
                if (focus == GridCellId{r, c}) {
                    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
                    // A one-pixel outline reaches one pixel beyond the rectangle's width and
                    // height, so the box is shrunk by one to keep it inside the cell.
                    p.drawRect(box.adjusted(0, 0, -1, -1));
                }
            }
}

void GridView::pressed(const QPoint& pixel, bool extend)
{
    finishEdit(true);
    const auto [row, col] = cellAt(pixel);
    if (row < 0)
        return;
    const Grid& g = grid();
    // The corners are put in order, so an anchor at 5,1 and a shift press at 2,3 send "select 2,1
    // 5,3". The anchor stays put, and the next shift press stretches from the same cell.
    if (extend && anchor_.first >= g.fixedRowCount() && row >= g.fixedRowCount()) {
        act(L"grid", L"select " + cellName(std::min(anchor_.first, row), std::min(anchor_.second, col)) + L" " +
                         cellName(std::max(anchor_.first, row), std::max(anchor_.second, col)));
        return;
    }
    anchor_ = {row, col};
    // A click on a check cell's box checks it; elsewhere it is a click.
    if (const auto* check = dynamic_cast<const GridCellCheck*>(g.cell(row, col));
        check && !g.isCellFixed(row, col) && pixel.x() < cellRect(row, col).left() + 16) {
        // State 1 is the one that turns off; any other state is turned on.
        act(L"grid", L"check " + cellName(row, col) + (check->check() == 1 ? L" off" : L" on"));
        return;
    }
    act(L"grid", L"click " + cellName(row, col));
}

// Qt delivers the first click of the pair as an ordinary press, so pressed has already sent its
// command and closed any open editor.
void GridView::doubleClicked(const QPoint& pixel)
{
    const auto [row, col] = cellAt(pixel);
    if (row < 0)
        return;
    const Grid& g = grid();
    const GridCell* cell = g.cell(row, col);
    if (!g.isCellFixed(row, col) && g.isCellEditable(row, col) && cell && !dynamic_cast<const GridCellCheck*>(cell))
        edit(row, col);
    else
        act(L"grid", L"dblclick " + cellName(row, col));
}

void GridView::rightClicked(const QPoint& pixel)
{
    finishEdit(true);
    const auto [row, col] = cellAt(pixel);
    if (row >= 0)
        act(L"grid", L"rclick " + cellName(row, col));
}

void GridView::key(int qtKey)
{
    const Grid& g = grid();
    const GridCellId focus = g.focusCell();
    int row = focus.row, col = focus.col;
    switch (qtKey) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Delete: act(L"key", L"Delete"); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: act(L"key", L"Return"); return;
    case Qt::Key_F2:
        if (focus.isValid())
            edit(focus.row, focus.col);
        return;
    default: return;
    }
    // The view does not move the focus itself; it asks the model to select the neighbour. With one
    // fixed row, Up from row 1 gives row 0, which is below the limit, so nothing is sent.
    if (focus.isValid() && row >= g.fixedRowCount() && col >= g.fixedColumnCount() && row < g.rowCount() &&
        col < g.columnCount())
        act(L"grid", L"select " + cellName(row, col));
}

void GridView::edit(int row, int col)
{
    // An earlier edit is finished before editRow_ and editCol_ are overwritten; otherwise its text
    // would be sent for the new cell.
    finishEdit(true);
    const Grid& g = grid();
    const GridCell* cell = g.cell(row, col);
    editRow_ = row;
    editCol_ = col;
    const QRect box = cellRect(row, col);
    if (const auto* combo = dynamic_cast<const GridCellCombo*>(cell)) {
        auto* choice = new QComboBox(area_->viewport());
        for (const auto& option : combo->options())
            choice->addItem(qtText(option));
        choice->setEditable(combo->style() != GridCellCombo::kDropDownList);
        choice->setCurrentText(qtText(cell->text()));
        // activated comes from the person's choice and not from setCurrentText, so presetting the
        // cell's text does not end the edit.
        QObject::connect(choice, &QComboBox::activated, choice, [this] { finishEdit(true); });
        editor_ = choice;
    } else {
        auto* line = new QLineEdit(qtText(cell ? cell->text() : std::wstring()), area_->viewport());
        line->selectAll();
        QObject::connect(line, &QLineEdit::returnPressed, line, [this] { finishEdit(true); });
        editor_ = line;
    }
    editor_->setGeometry(box);
    editor_->show();
    editor_->setFocus();
}

void GridView::finishEdit(bool keep)
{
    if (!editor_)
        return;
    QWidget* editor = editor_;
    // Cleared before the editor is hidden and act runs, so a nested finishEdit finds nothing open
    // and the text is sent once.
    editor_ = nullptr;
    QString text;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        text = line->text();
    else if (auto* choice = qobject_cast<QComboBox*>(editor))
        text = choice->currentText();
    editor->hide();
    // This can run inside the editor's own returnPressed or activated signal, so deletion waits
    // for the event loop rather than destroying the sender in mid-signal.
    editor->deleteLater();
    if (keep)
        act(L"grid", L"edit " + cellName(editRow_, editCol_) + L" = " + hostText(text));
}

} // namespace cad
