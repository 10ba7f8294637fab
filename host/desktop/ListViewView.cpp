/*
 * Shows the model's list view as a flat QTreeWidget. What the person does to a row goes out as a
 * "list" line naming the row by position, and refreshState copies the model back into the widget.
 * Texts are rebuilt only when they differ from shown_, while checks and selection are matched on
 * every refresh.
 */
#include "host/desktop/ListViewView.h"

#include "host/desktop/QtText.h"
#include "host/ui/ListView.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

namespace cad {

namespace {

// Positions count from 0, so the first row is "#0".
std::wstring rowName(QTreeWidget* view, QTreeWidgetItem* item)
{
    return L"#" + std::to_wstring(view->indexOfTopLevelItem(item));
}

} // namespace

ListViewView::ListViewView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    view_ = new QTreeWidget(parent);
    view_->setRootIsDecorated(false);
    // Qt emits customContextMenuRequested only under this policy.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view_, &QTreeWidget::itemPressed, view_, [this](QTreeWidgetItem* item, int) {
        this->act(L"list", L"select " + rowName(view_, item));
    });
    QObject::connect(view_, &QTreeWidget::itemChanged, view_, [this](QTreeWidgetItem* item, int column) {
        // Check boxes sit in column 0, so changes in other columns send nothing.
        if (column == 0)
            this->act(L"list", L"check " + rowName(view_, item) +
                                   (item->checkState(0) == Qt::Checked ? L" on" : L" off"));
    });
    QObject::connect(view_, &QTreeWidget::itemDoubleClicked, view_, [this](QTreeWidgetItem* item, int) {
        this->act(L"list", L"dblclick " + rowName(view_, item));
    });
    QObject::connect(view_, &QTreeWidget::customContextMenuRequested, view_, [this](const QPoint& at) {
        // A right click below the last row finds no item and sends nothing.
        if (QTreeWidgetItem* item = view_->itemAt(at))
            this->act(L"list", L"rclick " + rowName(view_, item));
    });
}

QWidget* ListViewView::widget() const { return view_; }

void ListViewView::refreshState()
{
    const auto& list = static_cast<const ListView&>(control());
    // Without this, the setText and setCheckState calls below would raise itemChanged and come
    // back as "check" lines.
    const QSignalBlocker quiet(view_);
    std::vector<std::vector<std::wstring>> rows;
    // The headings take rows[0], so item i is rows[i + 1] and a changed heading also forces a
    // rebuild. As this row is there even for an empty list, the first refresh always differs from
    // the empty shown_.
    rows.push_back({});
    for (int c = 0; c < list.columnCount(); ++c)
        rows[0].push_back(list.columnHeading(c));
    for (int i = 0; i < list.itemCount(); ++i) {
        rows.push_back({});
        // A list without columns still shows one text per item, under a hidden header.
        for (int c = 0; c < std::max(list.columnCount(), 1); ++c)
            rows.back().push_back(list.itemText(i, c));
    }
    if (rows != shown_) {
        view_->clear();
        view_->setColumnCount(std::max(list.columnCount(), 1));
        QStringList headings;
        for (const auto& h : rows[0])
            headings << qtText(h);
        view_->setHeaderLabels(headings);
        view_->header()->setVisible(list.columnCount() > 0);
        // Widths are set only on a rebuild, so one the person dragged lasts until the texts
        // change.
        for (int c = 0; c < list.columnCount(); ++c)
            view_->setColumnWidth(c, list.columnWidth(c));
        for (size_t i = 1; i < rows.size(); ++i) {
            auto* item = new QTreeWidgetItem(view_);
            for (size_t c = 0; c < rows[i].size(); ++c)
                item->setText(static_cast<int>(c), qtText(rows[i][c]));
        }
        shown_ = rows;
    }
    for (int i = 0; i < view_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = view_->topLevelItem(i);
        if (list.hasCheckBoxes())
            item->setCheckState(0, list.check(i) ? Qt::Checked : Qt::Unchecked);
        item->setSelected(list.isSelected(i));
    }
}

} // namespace cad
