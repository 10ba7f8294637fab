/*
 * Carries what controls share: place, styles, states and the way user input reaches the dialog. A
 * handler that reports input fills a Notification and gives it to notify, which passes it to the
 * dialog, or without one to the listener, and returns the result left in it. Styles are kept as
 * names; style and modifyStyle translate between these names, the two state flags and the bits of
 * the style word.
 */
#include "host/ui/Control.h"

#include "host/ui/ControlStyle.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogTemplate.h"

#include <algorithm>

namespace cad {

Control::Control(ControlKind kind) : kind_(kind) {}

Control::~Control()
{
    // This calls through dialog_, so a dialog that goes first must have detached its controls with
    // attachTo(nullptr).
    if (dialog_)
        dialog_->forgetControl(this);
}

void Control::setRect(const UiRect& rect)
{
    // Compared before rect_ is overwritten. A mere move does not call onSize, and a handler that
    // is called already sees the new rectangle.
    const bool resized = rect.width() != rect_.width() || rect.height() != rect_.height();
    rect_ = rect;
    if (resized)
        onSize(rect.width(), rect.height());
}

void Control::invalidate()
{
    if (dialog_)
        dialog_->invalidateRect(rect_);
}

bool Control::hasStyle(std::wstring_view style) const
{
    return std::find(styles_.begin(), styles_.end(), style) != styles_.end();
}

void Control::setStyle(std::wstring_view style, bool on)
{
    // Without this return, setting a style twice would store its name twice.
    if (on == hasStyle(style))
        return;
    if (on)
        styles_.emplace_back(style);
    else
        std::erase(styles_, std::wstring(style));
}

std::uint32_t Control::style() const
{
    return ControlStyle::word(kind_, styles_) | (visible_ ? ws::visible : 0) | (enabled_ ? 0 : ws::disabled);
}

bool Control::modifyStyle(std::uint32_t remove, std::uint32_t add)
{
    const std::uint32_t before = style();
    // The loop ends when the shift pushes the top bit out of the 32-bit word and leaves 0.
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        if (!((remove | add) & bit))
            continue;
        // A bit named in both masks ends up set, since add decides.
        const bool on = (add & bit) != 0;
        if (bit == ws::visible)
            visible_ = on;
        else if (bit == ws::disabled)
            enabled_ = !on;
        else if (const std::wstring name = ControlStyle::windowBitName(bit); !name.empty())
            setStyle(name, on);
    }
    return style() != before;
}

std::wstring Control::className() const
{
    if (!windowClass_.empty())
        return windowClass_;
    const std::wstring own = ControlStyle::className(kind_);
    return own.empty() && kind_ == ControlKind::grid ? L"MFCGridCtrl" : own;
}

void Control::applyTemplate(const ControlTemplate& t, const UiRect& pixels)
{
    id_ = t.id;
    styles_ = t.styles;
    windowClass_ = t.windowClass;
    visible_ = !t.hasStyle(L"hidden");
    enabled_ = !t.hasStyle(L"disabled");
    // Comes after the styles are stored because an override may depend on them: ComboBox ignores
    // the text when it has the drop-list style.
    setText(t.text);
    setRect(pixels);
}

std::wstring Control::describe() const { return text(); }

UiPoint Control::clientToScreen(UiPoint point) const
{
    // For a control at left 20, top 30 its point 5, 5 is 25, 35 in the dialog; without a dialog
    // that is the answer.
    const UiPoint inDialog{point.x + rect_.left, point.y + rect_.top};
    return dialog_ ? dialog_->clientToScreen(inDialog) : inDialog;
}

long Control::notify(Notification& n)
{
    n.controlId = id_;
    if (dialog_)
        dialog_->dispatch(n);
    else if (listener_)
        listener_(n);
    // With neither dialog nor listener the result is whatever the caller's Notification held.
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
    // Left clicks and double clicks are reported only with this style, while right clicks and keys
    // are reported without it.
    if (hasStyle(L"notify"))
        notify(UiEvent::clicked, point);
}

void Control::onLButtonUp(UiPoint) {}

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

void Control::onPaintSelf(CellCanvas&) {}

CursorShape Control::onSetCursor(int)
{
    return CursorShape::arrow;
}

} // namespace cad
