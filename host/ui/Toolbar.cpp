/*
 * Holds the toolbars in one list, in order of creation, and lays out, hit-tests, presses and
 * paints their buttons. No position is stored: buttonWidth feeds buttonRect, and hit tests, window
 * size and painting are worked out from that on demand. Three coordinate systems meet here: client
 * pixels, window pixels (client plus clientOrigin) and screen pixels (window plus the corner
 * windowRect gives).
 */
#include "host/ui/Toolbar.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/Image.h"
#include "host/ui/SystemColors.h"
#include "host/ui/UiHooks.h"
#include "host/ui/UiText.h"

#include <algorithm>
#include <memory>

namespace cad {

namespace {

// Owns the toolbars. The unique_ptr keeps a toolbar's address fixed while the vector grows, so a
// reference from create stays valid until remove.
std::vector<std::unique_ptr<Toolbar>>& toolbars()
{
    static std::vector<std::unique_ptr<Toolbar>> all;
    return all;
}

constexpr int kToolbarSeparatorWidth = 8;
constexpr int kToolbarPictureSize = 16;
constexpr int kToolbarPictureButtonWidth = 23;
constexpr int kToolbarTextPadding = 10;
constexpr int kToolbarBorder = 1;

// The dialog font's advance: 6 pixels for a narrow character, 12 for a wide one.
int toolbarTextWidth(const std::wstring& text)
{
    int width = 0;
    for (wchar_t c : text)
        width += c < 0x80 ? 6 : 12;
    return width;
}

void toolbarFrame(CellCanvas& canvas, const UiRect& r, ColorRef topLeft, ColorRef bottomRight)
{
    canvas.fill({r.left, r.top, r.right, r.top + 1}, topLeft);
    canvas.fill({r.left, r.top, r.left + 1, r.bottom}, topLeft);
    // Drawn after the top and left edges, so the bottom-left and top-right corner pixels take
    // bottomRight.
    canvas.fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    canvas.fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

} // namespace

Toolbar& Toolbar::create(const std::wstring& name, const std::wstring& group)
{
    // For a toolbar that already exists the group argument has no effect.
    if (Toolbar* existing = find(name))
        return *existing;
    toolbars().push_back(std::unique_ptr<Toolbar>(new Toolbar(name, group)));
    return *toolbars().back();
}

Toolbar* Toolbar::find(std::wstring_view name)
{
    for (const auto& t : toolbars())
        if (UiText::equalsNoCase(t->name_, name))
            return t.get();
    return nullptr;
}

std::vector<Toolbar*> Toolbar::all()
{
    std::vector<Toolbar*> out;
    for (const auto& t : toolbars())
        out.push_back(t.get());
    return out;
}

bool Toolbar::remove(std::wstring_view name)
{
    // Destroys the toolbar, so pointers to it obtained from find or all must not be used
    // afterwards.
    return std::erase_if(toolbars(), [&](const auto& t) { return UiText::equalsNoCase(t->name_, name); }) > 0;
}

Toolbar::Button& Toolbar::addButton(int index, const std::wstring& name, const std::wstring& help,
                                    const std::wstring& command)
{
    const int at = index < 0 || index > count() ? count() : index;
    Button b;
    b.name = name;
    b.help = help;
    b.command = command;
    // The reference points into buttons_; a later insertion can invalidate it.
    return *buttons_.insert(buttons_.begin() + at, std::move(b));
}

void Toolbar::addSeparator(int index)
{
    const int at = index < 0 || index > count() ? count() : index;
    Button b;
    b.separator = true;
    buttons_.insert(buttons_.begin() + at, std::move(b));
}

bool Toolbar::setImages(int index, const std::filesystem::path& small, const std::filesystem::path& large)
{
    if (index < 0 || index >= count())
        return false;
    buttons_[index].smallIcon = small;
    buttons_[index].largeIcon = large;
    return true;
}

bool Toolbar::press(std::wstring_view buttonName, std::wstring& reason) const
{
    for (int i = 0; i < count(); ++i) {
        const Button& b = buttons_[i];
        if (b.separator || !UiText::equalsNoCase(b.name, buttonName))
            continue;
        // The handler gets the centre of the button in client pixels, which hitTest maps back to
        // the same button.
        if (onLButtonDown)
            onLButtonDown(buttonRect(i).center());
        else
            UiHooks::instance().sendCommandText(b.command);
        return true;
    }
    reason = L"no button " + std::wstring(buttonName) + L" on toolbar " + name_;
    return false;
}

void Toolbar::setButtonSize(int width, int height)
{
    // A width of 0 or less goes back to widths by content.
    fixedWidth_ = std::max(width, 0);
    buttonHeight_ = std::max(height, 1);
}

int Toolbar::buttonWidth(const Button& button) const
{
    // The order sets the precedence: a separator ignores the fixed width, and a fixed width
    // overrides picture and text.
    if (button.separator)
        return kToolbarSeparatorWidth;
    if (fixedWidth_ > 0)
        return fixedWidth_;
    if (!button.smallIcon.empty())
        return kToolbarPictureButtonWidth;
    // A name of four narrow characters gives 4 * 6 + 10 = 34 pixels.
    return toolbarTextWidth(button.name) + kToolbarTextPadding;
}

UiRect Toolbar::buttonRect(int index) const
{
    // Adds up the widths before index. For index == count() the result is an empty rectangle at
    // the right end of the row, whose left is the total width; windowRect relies on this.
    int left = 0;
    for (int i = 0; i < index && i < count(); ++i)
        left += buttonWidth(buttons_[i]);
    const int width = index >= 0 && index < count() ? buttonWidth(buttons_[index]) : 0;
    return {left, 0, left + width, buttonHeight_};
}

int Toolbar::hitTest(UiPoint client) const
{
    for (int i = 0; i < count(); ++i)
        if (buttonRect(i).contains(client))
            return buttons_[i].separator ? -1 : i;
    return -1;
}

UiPoint Toolbar::clientOrigin() const
{
    return {kToolbarBorder + clientOffset_.x, kToolbarBorder + clientOffset_.y};
}

UiRect Toolbar::windowRect() const
{
    const UiRect content = buttonRect(count());
    const UiPoint origin = clientOrigin();
    // Two picture buttons of 23 with no client offset give 1 + 46 + 1 = 48 wide and, at the
    // default height, 1 + 22 + 1 = 24 high.
    const int width = origin.x + content.left + kToolbarBorder;
    const int height = origin.y + buttonHeight_ + kToolbarBorder;
    int left = 0;
    // Each visible docked toolbar created earlier pushes this one to the right, whatever its dock
    // side. The recursion ends because a nested call looks only at toolbars before its own.
    if (!isFloating())
        for (const auto& t : toolbars()) {
            if (t.get() == this)
                break;
            if (t->visible_ && !t->isFloating())
                left += t->windowRect().width();
        }
    return {left, 0, left + width, height};
}

UiPoint Toolbar::clientToScreen(UiPoint client) const
{
    const UiRect window = windowRect();
    const UiPoint origin = clientOrigin();
    return {window.left + origin.x + client.x, window.top + origin.y + client.y};
}

UiPoint Toolbar::screenToClient(UiPoint screen) const
{
    // clientToScreen is a plain shift, so subtracting where it puts the client origin inverts it.
    const UiPoint zero = clientToScreen({0, 0});
    return {screen.x - zero.x, screen.y - zero.y};
}

void Toolbar::paint(CellCanvas& canvas) const
{
    const UiRect window = windowRect();
    const UiRect whole{0, 0, window.width(), window.height()};
    canvas.fill(whole, SystemColors::get(SystemColor::buttonFace));
    // Called after the face and before the buttons, so the buttons are drawn over whatever it
    // paints.
    if (onPaintNonClient)
        onPaintNonClient(canvas, whole);
    const UiPoint origin = clientOrigin();
    for (int i = 0; i < count(); ++i) {
        const Button& b = buttons_[i];
        UiRect r = buttonRect(i);
        // buttonRect is in client pixels, while the canvas is in window pixels.
        r = {r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
        if (b.separator) {
            // Two one-pixel columns form the groove: a separator from 24 to 32 has its middle at
            // 28, with shadow in column 27 and highlight in column 28.
            const int middle = (r.left + r.right) / 2;
            canvas.fill({middle - 1, r.top + 2, middle, r.bottom - 2}, SystemColors::get(SystemColor::buttonShadow));
            canvas.fill({middle, r.top + 2, middle + 1, r.bottom - 2}, SystemColors::get(SystemColor::buttonHighlight));
            continue;
        }
        // Shadow at the top left and highlight at the bottom right make the button look sunken.
        if (i == pressed_)
            toolbarFrame(canvas, r, SystemColors::get(SystemColor::buttonShadow),
                         SystemColors::get(SystemColor::buttonHighlight));
        // Without a path, or when the load yields no image, the name is drawn instead. The
        // button's width does not depend on the load, only on whether a path is set.
        const std::optional<Image> picture = b.smallIcon.empty() ? std::nullopt : Image::load(b.smallIcon, kToolbarPictureSize);
        if (picture) {
            // Centres the picture: in a button 23 wide and 22 high it starts 3 pixels from the
            // left and 3 from the top.
            const UiPoint at{r.left + (r.width() - kToolbarPictureSize) / 2, r.top + (r.height() - kToolbarPictureSize) / 2};
            canvas.image({at.x, at.y, at.x + kToolbarPictureSize, at.y + kToolbarPictureSize},
                         std::make_shared<const Image>(*picture));
        } else {
            const int textLeft = r.left + (r.width() - toolbarTextWidth(b.name)) / 2 - 2;
            canvas.text({textLeft, r.top, r.right, r.bottom}, b.name, SystemColors::get(SystemColor::windowText));
        }
    }
}

} // namespace cad
