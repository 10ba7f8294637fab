/*
 * Shows the model's colour box as a Qt combo box. refreshState gathers the colour indices to
 * offer, refills the combo only when they differ from the last ones, and selects the model's
 * current colour. shown_ runs parallel to the combo's entries: a chosen position is looked up
 * there and the colour index goes to the model as a "select" action. Both must change together, or
 * a choice would send the wrong colour.
 */
#include "host/desktop/ColorComboView.h"

#include "host/desktop/QtText.h"
#include "host/ui/ColorComboBox.h"
#include "host/ui/ColorPalette.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>

#include <algorithm>

namespace cad {

namespace {

QIcon swatch(int index)
{
    QPixmap square(12, 12);
    const ColorRef c = ColorComboBox::colorFromIndex(index);
    square.fill(QColor(redOf(c), greenOf(c), blueOf(c)));
    QPainter(&square).drawRect(0, 0, 11, 11);
    return QIcon(square);
}

} // namespace

ColorComboView::ColorComboView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    combo_ = new QComboBox(parent);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int entry) {
        if (entry >= 0 && entry < static_cast<int>(shown_.size()))
            this->act(L"select", L"= " + std::to_wstring(shown_[entry]));
    });
}

QWidget* ColorComboView::widget() const { return combo_; }

QRect ColorComboView::placeFor(const QRect& rect) const
{
    // Takes the full width but no more than the combo's preferred height: a rectangle 200 high
    // with a hint of 24 becomes 24 high.
    return QRect(rect.topLeft(), QSize(rect.width(), std::min(rect.height(), combo_->sizeHint().height())));
}

void ColorComboView::refreshState()
{
    const auto& box = static_cast<const ColorComboBox&>(control());
    std::vector<int> entries;
    for (int index : {ColorPalette::kByLayer, ColorPalette::kByBlock})
        if (box.offers(index))
            entries.push_back(index);
    for (int index = 1; index <= 7; ++index)
        entries.push_back(index);
    // Recent colours follow the fixed ones, and one already listed is not repeated: recents 3 and
    // 30 add only 30 after 7.
    for (int index : box.recentColors())
        if (std::find(entries.begin(), entries.end(), index) == entries.end())
            entries.push_back(index);
    // Adding an unlisted current colour at the end guarantees that the search below finds an entry
    // to select.
    if (std::find(entries.begin(), entries.end(), box.currentColor()) == entries.end())
        entries.push_back(box.currentColor());
    const QSignalBlocker quiet(combo_);
    if (entries != shown_) {
        combo_->clear();
        for (int index : entries)
            combo_->addItem(swatch(index), qtText(ColorComboBox::colorName(index)));
        shown_ = entries;
    }
    const auto at = std::find(shown_.begin(), shown_.end(), box.currentColor());
    combo_->setCurrentIndex(static_cast<int>(at - shown_.begin()));
}

} // namespace cad
