#include "host/ui/Control.h"

#include "host/ui/Dialog.h"
#include "host/ui/DialogTemplate.h"

#include <algorithm>

namespace cad {

Control::Control(ControlKind kind) : kind_(kind) {}

Control::~Control()
{
    if (dialog_)
        dialog_->forgetControl(this);
}

void Control::setRect(const UiRect& rect)
{
    const bool resized = rect.width() != rect_.width() || rect.height() != rect_.height();
    rect_ = rect;
    if (resized)
        onSize(rect.width(), rect.height());
}

bool Control::hasStyle(std::wstring_view style) const
{
    return std::find(styles_.begin(), styles_.end(), style) != styles_.end();
}

void Control::setStyle(std::wstring_view style, bool on)
{
    if (on == hasStyle(style))
        return;
    if (on)
        styles_.emplace_back(style);
    else
        std::erase(styles_, std::wstring(style));
}

void Control::applyTemplate(const ControlTemplate& t, const UiRect& pixels)
{
    id_ = t.id;
    styles_ = t.styles;
    visible_ = !t.hasStyle(L"hidden");
    enabled_ = !t.hasStyle(L"disabled");
    setText(t.text);
    setRect(pixels);
}

std::wstring Control::describe() const { return text(); }

long Control::notify(Notification& n)
{
    n.controlId = id_;
    if (dialog_)
        dialog_->dispatch(n);
    else if (listener_)
        listener_(n);
    return n.result;
}

long Control::notify(UiEvent event, UiPoint point)
{
    Notification n;
    n.event = event;
    n.point = point;
    return notify(n);
}

void Control::onLButtonDown(UiPoint point)
{
    if (hasStyle(L"notify"))
        notify(UiEvent::clicked, point);
}

void Control::onLButtonDblClk(UiPoint point)
{
    if (hasStyle(L"notify"))
        notify(UiEvent::doubleClicked, point);
}

void Control::onRButtonDown(UiPoint point)
{
    notify(UiEvent::rClick, point);
}

bool Control::onMouseWheel(int, UiPoint) { return false; }

void Control::onMouseMove(UiPoint) {}

void Control::onKeyDown(int key)
{
    Notification n;
    n.event = UiEvent::keyDown;
    n.key = key;
    notify(n);
}

void Control::onSize(int, int) {}

void Control::onPaint() {}

} // namespace cad
