#pragma once

#include "host/CadApi.h"
#include "host/ui/ControlKind.h"
#include "host/ui/CursorShape.h"
#include "host/ui/Notification.h"
#include "host/ui/NumberText.h"
#include "host/ui/UiRect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

class CellCanvas;
class Dialog;
struct ControlTemplate;

// A control of a headless dialog: id, text, rectangle in the dialog's client
// pixels, styles, visibility and enabled state. The on... handlers receive
// the user's input from a UiDriver; system classes derived from a control
// override them as they would message handlers. Programmatic changes never
// notify; user input does.
class CAD_API Control {
public:
    explicit Control(ControlKind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    int id() const { return id_; }
    void setId(int id) { id_ = id; }
    Dialog* dialog() const { return dialog_; }

    virtual std::wstring text() const { return text_; }
    virtual void setText(const std::wstring& text) { text_ = text; }

    UiRect rect() const { return rect_; }
    void setRect(const UiRect& rect);
    // A point of the control's own pixels on the screen (ClientToScreen).
    UiPoint clientToScreen(UiPoint point) const;
    // The control's rectangle is to be drawn again (its dialog's update
    // rectangle takes it).
    void invalidate();
    bool isVisible() const { return visible_; }
    void show(bool visible) { visible_ = visible; }
    bool isEnabled() const { return enabled_; }
    void enable(bool enabled) { enabled_ = enabled; }

    bool hasStyle(std::wstring_view style) const;
    void setStyle(std::wstring_view style, bool on);
    const std::vector<std::wstring>& styles() const { return styles_; }
    // The style word (ControlStyle): the window bits with the visible and
    // disabled states, and the type bits of the kind.
    std::uint32_t style() const;
    // Clears and sets window bits (ws): the named ones, visible and
    // disabled; a kind's type bits stay as they are. True when anything
    // changed.
    bool modifyStyle(std::uint32_t remove, std::uint32_t add);
    // The window class: the kind's ("Button", "Static", "ListBox", ...) or,
    // for grids and custom controls, the resource's ("MFCGridCtrl" when a
    // grid names none).
    std::wstring className() const;

    // Takes id, text, styles and rectangle of a resource entry ("hidden" and
    // "disabled" styles set the states).
    virtual void applyTemplate(const ControlTemplate& t, const UiRect& pixels);
    // Joins a dialog (done by Dialog when it creates or binds the control).
    void attachTo(Dialog* dialog) { dialog_ = dialog; }
    // Receives notifications when the control is not in a dialog.
    void setListener(std::function<void(Notification&)> listener) { listener_ = std::move(listener); }

    // The control's value as a person reads it (terminal driver, logs).
    virtual std::wstring describe() const;
    // What the dialog's data exchange takes from the control: a number of
    // the kind once it exchanged the control as one, else none; and how
    // many times the number the drawing holds (a box in metres whose value
    // becomes millimetres of the drawing: 1000).
    NumberText::Kind numberKind() const { return numberKind_; }
    double numberScale() const { return numberScale_; }
    void setNumberKind(NumberText::Kind kind, double scale = 1.0)
    {
        numberKind_ = kind;
        numberScale_ = scale;
    }
    // The number the text holds for this box (NumberText::read with its
    // kind and scale): the one check of the exchange and of every driver
    // that refuses a text as it is typed.
    bool readNumber(std::wstring_view text, double& value) const
    {
        return NumberText::read(numberKind_, text, value, numberScale_);
    }

    // User input. The base forms send the usual notification.
    virtual void onLButtonDown(UiPoint point);
    virtual void onLButtonUp(UiPoint point);
    virtual void onLButtonDblClk(UiPoint point);
    virtual void onRButtonDown(UiPoint point);
    virtual bool onMouseWheel(int delta, UiPoint point);
    virtual void onMouseMove(UiPoint point);
    virtual void onKeyDown(int key);
    virtual void onSize(int width, int height);
    virtual void onPaint();
    // A control whose class paints itself (handles WM_PAINT) draws here,
    // in its dialog's client pixels, over what the host paints for its
    // kind; the dialog's painting calls it for every visible control.
    virtual void onPaintSelf(CellCanvas& canvas);
    // The pointer's shape over the control at a hit-test code (ht).
    virtual CursorShape onSetCursor(int hitTest);

protected:
    // Sends a notification to the dialog (or listener); returns its result.
    long notify(Notification& n);
    long notify(UiEvent event, UiPoint point = {});

private:
    ControlKind kind_;
    int id_ = -1;
    std::wstring text_;
    UiRect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    std::vector<std::wstring> styles_;
    std::wstring windowClass_;
    NumberText::Kind numberKind_ = NumberText::Kind::none;
    double numberScale_ = 1.0;
    Dialog* dialog_ = nullptr;
    std::function<void(Notification&)> listener_;
};

} // namespace cad
