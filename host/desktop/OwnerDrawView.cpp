#include "host/desktop/OwnerDrawView.h"

#include "host/desktop/Desktop.h"
#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/MouseCapture.h"
#include "host/ui/UiMessage.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace cad {

namespace {

// A widget that leaves its face to the dialog's painting and reports the
// pointer.
class OwnerDrawSurface : public QWidget {
public:
    OwnerDrawSurface(QWidget* parent, std::function<void(QPoint)> pressed, std::function<void(QPoint)> moved,
                     std::function<void()> left)
        : QWidget(parent), pressed_(std::move(pressed)), moved_(std::move(moved)), left_(std::move(left))
    {
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            pressed_(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override { moved_(event->position().toPoint()); }
    void leaveEvent(QEvent*) override { left_(); }

private:
    std::function<void(QPoint)> pressed_, moved_;
    std::function<void()> left_;
};

// A mouse move at a point of a control's pixels, seen first by the control
// holding the mouse, in its own pixels. The control is looked up when the
// move is carried out: its dialog may have gone meanwhile.
void deliverMove(Dialog* dialog, int id, UiPoint at)
{
    const auto open = Dialog::openDialogs();
    Control* control = std::find(open.begin(), open.end(), dialog) != open.end() ? dialog->control(id) : nullptr;
    if (!control)
        return;
    Control* holder = MouseCapture::control();
    Control& target = holder && holder->dialog() ? *holder : *control;
    const UiPoint screen = control->clientToScreen(at);
    const UiPoint origin = target.clientToScreen({0, 0});
    target.dialog()->deliver({UiMessageKind::mouseMove, target.id(), 0, {screen.x - origin.x, screen.y - origin.y}, 0});
}

} // namespace

OwnerDrawView::OwnerDrawView(Control& control, QWidget* parent, Act act, Desktop& desktop)
    : ControlView(control, std::move(act)), desktop_(desktop)
{
    surface_ = new OwnerDrawSurface(
        parent,
        [this](QPoint at) { this->act(L"click", std::to_wstring(at.x()) + L"," + std::to_wstring(at.y())); },
        [this](QPoint at) { pointerAt(at); }, [this] { pointerLeft(); });
}

QWidget* OwnerDrawView::widget() const { return surface_; }

void OwnerDrawView::pointerAt(QPoint at)
{
    // A control that holds the mouse already has what a move inside it says.
    if (MouseCapture::control() == &control())
        return;
    desktop_.post([dialog = control().dialog(), id = control().id(), at] { deliverMove(dialog, id, {at.x(), at.y()}); });
}

void OwnerDrawView::pointerLeft()
{
    if (MouseCapture::control() != &control())
        return;
    // The control holding the mouse sees it go (a move just outside it).
    desktop_.post([dialog = control().dialog(), id = control().id()] {
        const Control* holder = MouseCapture::control();
        if (holder && holder->dialog() == dialog && holder->id() == id)
            deliverMove(dialog, id, {-1, -1});
    });
}

} // namespace cad
