/*
 * Shows a static control as a label, or as a titled frame when it is a group box. The constructor
 * makes just one of the two widgets, and the other pointer stays null, which is how the remaining
 * methods tell the cases apart. refreshState compares the control with what was last shown and
 * touches the widget only where they differ.
 */
#include "host/desktop/StaticView.h"

#include "host/desktop/QtPicture.h"
#include "host/desktop/QtText.h"
#include "host/ui/StaticText.h"

#include <QtGui/QColor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace cad {

namespace {

// A label that reports a click when its static notifies.
class StaticLabel : public QLabel {
public:
    StaticLabel(QWidget* parent, std::function<void(QPoint)> clicked) : QLabel(parent), clicked_(std::move(clicked)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            clicked_(event->position().toPoint());
    }

private:
    std::function<void(QPoint)> clicked_;
};

} // namespace

StaticView::StaticView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    if (control.kind() == ControlKind::groupBox) {
        group_ = new QGroupBox(parent);
        return;
    }
    label_ = new StaticLabel(parent, [this](QPoint at) {
        // The style is asked for at each click, so a change after construction counts.
        if (this->control().hasStyle(L"notify"))
            this->act(L"click", std::to_wstring(at.x()) + L"," + std::to_wstring(at.y()));
    });
    label_->setAlignment(control.hasStyle(L"center") ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    if (control.kind() == ControlKind::picture || control.hasStyle(L"sunken"))
        label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (control.kind() == ControlKind::custom || control.kind() == ControlKind::scrollBar)
        label_->setFrameStyle(QFrame::Box | QFrame::Plain);
}

QWidget* StaticView::widget() const { return group_ ? static_cast<QWidget*>(group_) : label_; }

void StaticView::refreshState()
{
    const std::wstring text = control().text();
    if (group_) {
        if (text != textShown_)
            group_->setTitle(qtText(text));
        textShown_ = text;
        return;
    }
    // Other kinds of control may come here as well; for them the cast gives null, which means no
    // image and the default colour.
    const auto* s = dynamic_cast<const StaticText*>(&control());
    const Image* image = s && s->image() ? &*s->image() : nullptr;
    // An image takes the place of the text, and the text returns when the image goes. The label
    // has no buddy and would show "&" as it is, so labelText strips the marks; the group box title
    // above handles them itself.
    if (image != imageShown_ || text != textShown_) {
        if (image)
            label_->setPixmap(qtPixmap(*image));
        else
            label_->setText(labelText(text));
        imageShown_ = image;
        textShown_ = text;
    }
    // colorShown_ starts as the default colour, so a control that never sets one keeps the label's
    // palette untouched.
    const ColorRef color = s ? s->textColor() : kDefaultColor;
    if (color != colorShown_) {
        // A palette that sets nothing inherits the dialog's.
        QPalette palette;
        if (color != kDefaultColor)
            palette.setColor(QPalette::WindowText, QColor(redOf(color), greenOf(color), blueOf(color)));
        label_->setPalette(palette);
        colorShown_ = color;
    }
}

} // namespace cad
