#pragma once

#include "host/CadApi.h"
#include "host/ui/UiRect.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

class CellCanvas;

// A toolbar of the application built at run time, in a menu group: buttons
// that send a command text (a macro) when pressed, with icons and help.
class CAD_API Toolbar {
public:
    struct Button {
        std::wstring name;
        std::wstring help;
        std::wstring command;
        std::filesystem::path smallIcon;
        std::filesystem::path largeIcon;
        bool separator = false;
    };

    // The toolbar of that name (ignoring case), created when missing.
    static Toolbar& create(const std::wstring& name, const std::wstring& group = L"");
    static Toolbar* find(std::wstring_view name);
    static std::vector<Toolbar*> all();
    static bool remove(std::wstring_view name);

    std::wstring name() const { return name_; }
    std::wstring group() const { return group_; }
    int count() const { return static_cast<int>(buttons_.size()); }
    const Button& button(int index) const { return buttons_.at(index); }
    // At an index (-1 or past the end: appended).
    Button& addButton(int index, const std::wstring& name, const std::wstring& help, const std::wstring& command);
    void addSeparator(int index);
    bool setImages(int index, const std::filesystem::path& small, const std::filesystem::path& large);
    void dock(int side) { dockSide_ = side; }
    int dockSide() const { return dockSide_; }
    void show(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Presses the button with that name (ignoring case): the left button
    // goes down on it (onLButtonDown), or, without that handler, its command
    // text is sent to the command line.
    bool press(std::wstring_view buttonName, std::wstring& reason) const;

    // Layout, in pixels. Buttons sit left to right in the client area: a
    // separator is 8 wide; a button as wide as set (0: its picture, else its
    // text), 22 high unless set. The client area begins inside the window at
    // a one-pixel border plus the client offset (room for a gripper).
    void setButtonSize(int width, int height);
    void setClientOffset(UiPoint offset) { clientOffset_ = offset; }
    UiRect buttonRect(int index) const;
    // The button at a client point; -1 for none or a separator.
    int hitTest(UiPoint client) const;
    // Docked toolbars lie in a row along the top of the screen, in order of
    // creation; a floating one lies at the origin.
    UiRect windowRect() const;
    UiPoint clientToScreen(UiPoint client) const;
    UiPoint screenToClient(UiPoint screen) const;
    bool isFloating() const { return dockSide_ == floating; }
    // The button drawn pressed; -1 none.
    void setPressedButton(int index) { pressed_ = index; }
    int pressedButton() const { return pressed_; }

    // The window as a person sees it, in window pixels: the face, what the
    // owner paints in the non-client part, the buttons.
    void paint(CellCanvas& canvas) const;

    // The left button going down at a client point (a window that handles
    // its own buttons); unset: a pressed button sends its command text.
    std::function<void(UiPoint client)> onLButtonDown;
    // Paints the non-client part (a gripper) over the face, in window pixels.
    std::function<void(CellCanvas& canvas, const UiRect& window)> onPaintNonClient;

    // Dock sides, as the automation interface numbers them.
    static constexpr int dockTop = 0, dockBottom = 1, dockLeft = 2, dockRight = 3, floating = 4;

private:
    Toolbar(const std::wstring& name, const std::wstring& group) : name_(name), group_(group) {}
    int buttonWidth(const Button& button) const;
    UiPoint clientOrigin() const;
    std::wstring name_, group_;
    std::vector<Button> buttons_;
    int dockSide_ = 0;
    bool visible_ = true;
    int fixedWidth_ = 0;
    int buttonHeight_ = 22;
    UiPoint clientOffset_;
    int pressed_ = -1;
};

} // namespace cad
