#pragma once

#include "host/desktop/ControlView.h"

#include <QtWidgets/QAbstractScrollArea>

#include <vector>

class QLineEdit;
class QComboBox;

namespace cad {

class Grid;

// The grid control: its cells as their cell types draw them (merged blocks
// as one, fixed rows and columns kept in place while the rest scrolls),
// with the selection and focus cell the model holds. Clicking, selecting,
// double clicking, right clicking, checking check cells and editing cells
// in place reach the model as "grid ID ..." lines.
class GridView : public ControlView {
public:
    GridView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    friend class GridArea;

    Grid& grid() const;
    // Content positions of rows and columns (hidden ones have no size).
    int rowTop(int row) const;
    int columnLeft(int col) const;
    // A column's width on screen: the model's, or wider where its texts need it.
    int screenColumnWidth(int col) const;
    // The cell under a pixel of the viewport, or {-1, -1}.
    std::pair<int, int> cellAt(const QPoint& pixel) const;
    // A cell's rectangle in the viewport (merged blocks whole).
    QRect cellRect(int row, int col) const;
    void paint(class QPainter& p) const;
    void pressed(const QPoint& pixel, bool extend);
    void doubleClicked(const QPoint& pixel);
    void rightClicked(const QPoint& pixel);
    void key(int qtKey);
    void edit(int row, int col);
    void finishEdit(bool keep);
    void updateScrollRanges();

    QAbstractScrollArea* area_;
    std::vector<int> rowTops_;     // content y of each row, and the total height last
    std::vector<int> columnLefts_; // content x of each column, and the total width last
    QWidget* editor_ = nullptr;
    int editRow_ = -1, editCol_ = -1;
    std::pair<int, int> anchor_{-1, -1};
};

} // namespace cad
