/*
 * Shows a TreeView model in a QTreeWidget and turns the user's gestures on it into "tree" commands
 * passed to act. Widget items carry the model's handle as item data, from which pathOf gets the
 * path a command names. State flows the other way in refreshState: it rebuilds the items when the
 * model's items or texts differ from those last shown, then sets expansion, check marks and
 * selection from the model, with the widget's signals blocked.
 */
#include "host/desktop/TreeControlView.h"

#include "host/desktop/QtText.h"
#include "host/ui/TreeView.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace cad {

namespace {

constexpr int kHandleRole = Qt::UserRole + 1;

TreeItem handleOf(QTreeWidgetItem* item) { return item->data(0, kHandleRole).toUInt(); }

// Every item with its handle and text, depth first: what the tree holds.
std::wstring shapeOf(const TreeView& tree)
{
    // For a root with one item 1 "A" that holds item 2 "B" the result is "1:A(2:B())"; the
    // brackets make a move to another parent show as a change.
    std::wstring shape;
    std::function<void(TreeItem)> walk = [&](TreeItem parent) {
        for (TreeItem child : tree.children(parent)) {
            shape += std::to_wstring(child) + L":" + tree.itemText(child) + L"(";
            walk(child);
            shape += L")";
        }
    };
    walk(TreeView::kRoot);
    return shape;
}

} // namespace

TreeControlView::TreeControlView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    tree_ = new QTreeWidget(parent);
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree_, &QTreeWidget::itemPressed, tree_, [this](QTreeWidgetItem* item, int) {
        this->act(L"tree", L"select " + pathOf(item));
    });
    QObject::connect(tree_, &QTreeWidget::itemExpanded, tree_, [this](QTreeWidgetItem* item) {
        this->act(L"tree", L"expand " + pathOf(item));
    });
    QObject::connect(tree_, &QTreeWidget::itemCollapsed, tree_, [this](QTreeWidgetItem* item) {
        this->act(L"tree", L"collapse " + pathOf(item));
    });
    // Qt emits itemChanged for a change of text or data as well, so code that fills items has to
    // block the tree's signals, as refreshState does around rebuild.
    QObject::connect(tree_, &QTreeWidget::itemChanged, tree_, [this](QTreeWidgetItem* item, int) {
        this->act(L"tree", L"check " + pathOf(item) + (item->checkState(0) == Qt::Checked ? L" on" : L" off"));
    });
    QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, tree_, [this](QTreeWidgetItem* item, int) {
        this->act(L"tree", L"dblclick " + pathOf(item));
    });
    QObject::connect(tree_, &QTreeWidget::customContextMenuRequested, tree_, [this](const QPoint& at) {
        if (QTreeWidgetItem* item = tree_->itemAt(at))
            this->act(L"tree", L"rclick " + pathOf(item));
    });
}

QWidget* TreeControlView::widget() const { return tree_; }

std::wstring TreeControlView::pathOf(QTreeWidgetItem* item) const
{
    return static_cast<const TreeView&>(control()).pathOf(handleOf(item));
}

void TreeControlView::rebuild()
{
    const auto& tree = static_cast<const TreeView&>(control());
    tree_->clear();
    std::function<void(TreeItem, QTreeWidgetItem*)> add = [&](TreeItem parent, QTreeWidgetItem* under) {
        for (TreeItem child : tree.children(parent)) {
            auto* item = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(tree_);
            item->setText(0, qtText(tree.itemText(child)));
            item->setData(0, kHandleRole, child);
            add(child, item);
        }
    };
    add(TreeView::kRoot, nullptr);
}

void TreeControlView::refreshState()
{
    const auto& tree = static_cast<const TreeView&>(control());
    // setExpanded and setCheckState emit signals connected in the constructor; unblocked, showing
    // the model's state would send it back as commands.
    const QSignalBlocker quiet(tree_);
    // A rebuild deletes the widget items, so it waits for a changed shape; a change of expansion,
    // check or selection alone keeps them.
    if (const std::wstring shape = shapeOf(tree); shape != shape_) {
        rebuild();
        shape_ = shape;
    }
    const bool checks = tree.hasStyle(L"checkboxes");
    std::function<void(QTreeWidgetItem*)> show = [&](QTreeWidgetItem* item) {
        const TreeItem h = handleOf(item);
        item->setExpanded(tree.isExpanded(h));
        if (checks)
            item->setCheckState(0, tree.check(h) ? Qt::Checked : Qt::Unchecked);
        item->setSelected(tree.selectedItem() == h);
        for (int i = 0; i < item->childCount(); ++i)
            show(item->child(i));
    };
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        show(tree_->topLevelItem(i));
}

} // namespace cad
