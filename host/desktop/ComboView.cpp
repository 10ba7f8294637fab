/*
 * Shows a combo box of the dialog model as a QComboBox and sends back what the person does as
 * action lines. refreshState copies entries, selection and text from the model to the widget; the
 * signal handlers go the other way through act. Both rely on itemsShown_, the entries last put in
 * the widget, to name a chosen index.
 */
#include "host/desktop/ComboView.h"

#include "host/desktop/NumberBoxGuard.h"
#include "host/desktop/QtText.h"
#include "host/ui/ComboBox.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace cad {

std::wstring entryName(const std::vector<std::wstring>& entries, int index)
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return L"#" + std::to_wstring(index);
    // With entries A, B, A, index 2 finds its first match at 0 and gives "#2", while index 0 gives
    // "A". Empty texts and texts starting with # also go by number, as they could be mistaken for
    // an index.
    const auto first = std::find(entries.begin(), entries.end(), entries[index]);
    const bool unique = first - entries.begin() == index && !entries[index].empty() && entries[index][0] != L'#';
    return unique ? entries[index] : L"#" + std::to_wstring(index);
}

ComboView::ComboView(Control& control, QWidget* parent, Act act, Desktop& desktop)
    : ControlView(control, std::move(act))
{
    combo_ = new QComboBox(parent);
    const bool typed = !static_cast<ComboBox&>(control).isDropList();
    combo_->setEditable(typed);
    // Otherwise Enter would add the typed text as an entry that itemsShown_ lacks.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
        this->act(L"select", L"= " + entryName(itemsShown_, index));
    });
    // A drop list has no line edit, so lineEdit() is null from here on.
    if (!typed)
        return;
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_,
                     [this](const QString& text) { this->act(L"set", L"= " + hostText(text)); });
    new NumberBoxGuard(desktop, control, *combo_, *combo_->lineEdit());
}

QWidget* ComboView::widget() const { return combo_; }

QRect ComboView::placeFor(const QRect& rect) const
{
    return QRect(rect.topLeft(), QSize(rect.width(), std::min(rect.height(), combo_->sizeHint().height())));
}

void ComboView::refreshState()
{
    const auto& box = static_cast<const ComboBox&>(control());
    const QSignalBlocker quiet(combo_);
    const std::vector<std::wstring> items = box.items().texts();
    if (items != itemsShown_) {
        combo_->clear();
        for (const auto& t : items)
            combo_->addItem(qtText(t));
        itemsShown_ = items;
    }
    if (combo_->currentIndex() != box.curSel())
        combo_->setCurrentIndex(box.curSel());
    // The text comes last because clear() and setCurrentIndex() overwrite the edit part.
    if (combo_->isEditable()) {
        const QString text = qtText(box.text());
        // Blanks around text still being typed stay: with focus, "3 " is left alone when the model
        // holds "3".
        if (combo_->currentText() != text && !(combo_->lineEdit()->hasFocus() && combo_->currentText().trimmed() == text))
            combo_->setEditText(text);
    }
}

} // namespace cad
