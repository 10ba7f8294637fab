/*
 * Shows a list box of the dialog model in a QListWidget. Presses and double clicks go out as act
 * lines naming the entry, and refreshState brings texts and selection back from the model.
 * itemsShown_ ties the two together: it holds the texts the rows now show, so a line names the
 * entry the person saw.
 */
#include "host/desktop/ListBoxView.h"

#include "host/desktop/ComboView.h"
#include "host/desktop/QtText.h"
#include "host/ui/ListBox.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QListWidget>

namespace cad {

ListBoxView::ListBoxView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    list_ = new QListWidget(parent);
    QObject::connect(list_, &QListWidget::itemPressed, list_, [this](QListWidgetItem* item) {
        this->act(L"select", L"= " + entryName(itemsShown_, list_->row(item)));
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this](QListWidgetItem* item) {
        this->act(L"list", L"dblclick " + entryName(itemsShown_, list_->row(item)));
    });
}

QWidget* ListBoxView::widget() const { return list_; }

void ListBoxView::refreshState()
{
    const auto& box = static_cast<const ListBox&>(control());
    const QSignalBlocker quiet(list_);
    const std::vector<std::wstring> items = box.items().texts();
    // Unchanged texts keep their rows; a rebuild drops the selection, which the loop below
    // restores.
    if (items != itemsShown_) {
        list_->clear();
        for (const auto& t : items)
            list_->addItem(qtText(t));
        itemsShown_ = items;
    }
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected() != box.isSelected(i))
            list_->item(i)->setSelected(box.isSelected(i));
}

} // namespace cad
