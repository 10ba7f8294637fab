#pragma once

#include <QtCore/QRect>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace cad {

class Control;
class Desktop;

// A control of the dialog model shown as a widget. The widget only shows
// the control (refresh reads the model) and turns what the person does
// into the action lines of a dialog block ("set 1001 = 文字", "press 1"),
// which the model carries out exactly as for a script.
class ControlView {
public:
    // Carries out an action line on the dialog that owns the control.
    using Act = std::function<void(const std::wstring& line)>;

    ControlView(Control& control, Act act);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    Control& control() const { return control_; }
    virtual QWidget* widget() const = 0;
    // Place, visibility and enabled state, then the control's own state.
    void refresh();

protected:
    virtual void refreshState() = 0;
    // Where the widget goes for the control's rectangle (pixels of its dialog).
    virtual QRect placeFor(const QRect& rect) const { return rect; }
    // "verb ID rest" on this control.
    void act(const std::wstring& verb, const std::wstring& rest = std::wstring()) const;

private:
    Control& control_;
    Act act_;
};

// The view for a control of any kind, its widget a child of the parent.
std::unique_ptr<ControlView> makeControlView(Control& control, QWidget* parent, Desktop& desktop, ControlView::Act act);

} // namespace cad
