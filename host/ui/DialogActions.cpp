/*
 * Carries out one line of a dialog script as if a person worked the dialog. apply turns away
 * literal, empty and bracketed lines, cuts off the verb and passes the rest to applyVerb, which
 * serves the dialog's own verbs first and otherwise looks up the control named next through
 * usable. The handlers then either call a control's user... operation or send messages through
 * Dialog::deliver. A refused line returns false, and the same error string travels down through
 * the handlers to the controls. State outside the call matters too: the driver's pending menu
 * choice, which withMenu sets and clears, and the mouse capture, which hover and drag ask for.
 */
#include "host/ui/DialogActions.h"

#include "host/platform/Path.h"
#include "host/platform/TextCase.h"
#include "host/ui/Button.h"
#include "host/ui/ColorComboBox.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogRenderer.h"
#include "host/ui/EditBox.h"
#include "host/ui/Grid.h"
#include "host/ui/Keys.h"
#include "host/ui/ListBox.h"
#include "host/ui/ListView.h"
#include "host/ui/MouseCapture.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/ScrollBar.h"
#include "host/ui/SpinButton.h"
#include "host/ui/SystemMenu.h"
#include "host/ui/TabControl.h"
#include "host/ui/Timers.h"
#include "host/ui/ToolTip.h"
#include "host/ui/TreeView.h"
#include "host/ui/UiDriver.h"
#include "host/ui/UiText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace cad {

namespace {

// "head = tail" -> {head, tail}; no '=' -> {text, nullopt}.
std::pair<std::wstring, std::optional<std::wstring>> splitAssign(const std::wstring& text)
{
    // The first '=' splits, so "a = b = c" gives {"a", "b = c"}. A text ending in '=' gives an
    // empty tail, which callers keep apart from nullopt: "set" with an empty value is valid, "set"
    // without '=' is not.
    const size_t eq = text.find(L'=');
    if (eq == std::wstring::npos)
        return {UiText::trim(text), std::nullopt};
    return {UiText::trim(std::wstring_view(text).substr(0, eq)), UiText::trim(std::wstring_view(text).substr(eq + 1))};
}

// "head -> choice" -> {head, choice}.
std::pair<std::wstring, std::optional<std::wstring>> splitChoice(const std::wstring& text)
{
    // The first arrow splits, so a choice may itself contain "->". An empty head is allowed and
    // means that no position was written, as in "-> 60,5".
    const size_t arrow = text.find(L"->");
    if (arrow == std::wstring::npos)
        return {UiText::trim(text), std::nullopt};
    return {UiText::trim(std::wstring_view(text).substr(0, arrow)),
            UiText::trim(std::wstring_view(text).substr(arrow + 2))};
}

// A point in a control's pixels, negative left of it or above it.
bool parseControlPixel(const std::wstring& text, UiPoint& point)
{
    // A relative point is refused. Coordinates round to the nearest pixel with halves away from
    // zero, so 2.5 becomes 3 and -2.5 becomes -3. The output stays untouched on failure, and drag
    // relies on the default it put there when no start is written.
    Point3d p;
    bool relative = false;
    if (!ScriptSyntax::parsePoint(text, p, relative) || relative)
        return false;
    point = {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    return true;
}

// First word and the rest.
std::pair<std::wstring, std::wstring> splitWord(const std::wstring& text)
{
    // Trimming comes first, so leading blanks cannot produce an empty first word. "1005  2,3"
    // gives {"1005", "2,3"}, and an empty text gives two empty strings.
    const std::wstring t = UiText::trim(text);
    const size_t blank = t.find_first_of(L" \t");
    if (blank == std::wstring::npos)
        return {t, L""};
    return {t.substr(0, blank), UiText::trim(std::wstring_view(t).substr(blank))};
}

// Trailing "on" / "off" of a text.
bool splitOnOff(const std::wstring& text, std::wstring& head, bool& on)
{
    // Searching from the end keeps blanks inside the head: "Outer walls on" gives "Outer walls"
    // and true. The text must already be trimmed, as splitChoice leaves it, since a trailing blank
    // would leave nothing to parse. A lone "on" fails because there is no item before it.
    const size_t blank = text.find_last_of(L" \t");
    if (blank == std::wstring::npos || !ScriptSyntax::parseOnOff(UiText::trim(std::wstring_view(text).substr(blank)), on))
        return false;
    head = UiText::trim(std::wstring_view(text).substr(0, blank));
    return true;
}

// An item by text, else "#N" as an index.
int itemIndex(const std::wstring& item, int byText)
{
    // The text match wins, so an item that is really titled "#3" is found before "#3" is read as
    // index 3. A lone "#" gives -1. The upper bound is not checked here because the item count is
    // unknown.
    if (byText >= 0)
        return byText;
    if (item.size() > 1 && item.front() == L'#')
        return UiText::toInt(item.substr(1), -1);
    return -1;
}

// Passed as the int kind of mouse(), which maps it to the message to send.
enum MouseKind { leftClick, doubleClick, rightClick };

// The actions of docs/scripts.md, section 7: first those of the dialog, then
// those of a control, which name it next.
const wchar_t* const kDialogVerbs[] = {L"wait", L"resize", L"render", L"expect", L"sysmenu", L"key"};
// A verb added here needs its own branch in applyVerb. The last statement there takes whatever is
// left for "scroll", so a verb without a branch would end up in scrollAction.
const wchar_t* const kControlVerbs[] = {L"set",  L"select", L"check", L"click", L"press", L"dblclick",
                                        L"rclick", L"drag",  L"wheel", L"hover", L"grid",  L"tree",
                                        L"list", L"tab",    L"spin",  L"scroll"};

// The view on the left makes this compare characters, not pointers. Case counts, so callers pass
// the verb in lower case.
bool oneOf(std::wstring_view verb, const auto& verbs)
{
    return std::find(std::begin(verbs), std::end(verbs), verb) != std::end(verbs);
}

// The field as the person finds it: its id, and the text of the static
// just before it in the dialog (its label), without the colon.
std::wstring fieldName(const Control& c)
{
    // Only the control directly before this one can be the label. With a static "Width:" just
    // before box 1005 the result is "box 1005 (Width)"; with anything else in between it is "box
    // 1005".
    std::wstring label;
    if (const Dialog* dialog = c.dialog()) {
        const Control* previous = nullptr;
        for (const Control* each : dialog->controls()) {
            if (each == &c)
                break;
            previous = each;
        }
        if (previous && previous->kind() == ControlKind::staticText)
            label = UiText::trim(previous->text());
    }
    // Both the plain and the full-width colon go, also when repeated. A label made up of nothing
    // but colons becomes empty and is then left out of the name.
    while (!label.empty() && (label.back() == L':' || label.back() == L'：'))
        label.pop_back();
    const std::wstring id = std::to_wstring(c.id());
    return label.empty() ? L"box " + id : L"box " + id + L" (" + label + L")";
}

} // namespace

// Judges the verb alone. A line that passes can still be refused by apply for its control or its
// arguments.
bool DialogActions::isAction(std::wstring_view verb)
{
    const std::wstring lower = toLower(std::wstring(verb));
    return oneOf(lower, kDialogVerbs) || oneOf(lower, kControlVerbs);
}

// Accepts "ok" and "cancel" in any case for the two standard ids, else a number. Text that is no
// number gives -1, which usable treats as no control.
int DialogActions::parseId(const std::wstring& text)
{
    if (UiText::equalsNoCase(text, L"ok"))
        return Dialog::kOk;
    if (UiText::equalsNoCase(text, L"cancel"))
        return Dialog::kCancel;
    return UiText::toInt(text, -1);
}

// The dialog's own controls come before those of its pages, and nested pages are searched by
// recursion. The caller must use the found control's dialog(), which may be a page and not the
// dialog passed in.
Control* DialogActions::findControl(Dialog& dialog, int id)
{
    if (Control* c = dialog.control(id))
        return c;
    // Two pages may use the same id. Going through the visible pages first picks the control the
    // person sees; the second pass still reaches controls on open pages that are not showing.
    for (bool visibleOnly : {true, false})
        for (Dialog* page : dialog.children())
            if (page->isOpen() && (!visibleOnly || page->isVisible()))
                if (Control* c = findControl(*page, id))
                    return c;
    return nullptr;
}

// Finds a control that a person could operate and gives it the focus. The focus moves before the
// action's arguments are checked, so a line refused later for bad arguments has still moved it.
Control* DialogActions::usable(Dialog& dialog, const std::wstring& idText, std::wstring& error)
{
    const int id = parseId(idText);
    Control* c = id >= 0 ? findControl(dialog, id) : nullptr;
    if (!c) {
        error = L"no control " + idText;
        return nullptr;
    }
    if (!c->isVisible() || !c->isEnabled()) {
        error = L"control " + idText + (c->isVisible() ? L" is disabled" : L" is hidden");
        return nullptr;
    }
    c->dialog()->setFocus(c->id());
    return c;
}

// Only the verb is folded to lower case. The rest keeps its case because it may hold text to type,
// a file name or an item's title.
bool DialogActions::apply(Dialog& dialog, const ScriptLine& line, std::wstring& error)
{
    if (line.literal || line.text.empty()) {
        error = L"not an action";
        return false;
    }
    if (const auto b = ScriptSyntax::bracket(line)) {
        error = L"nothing is waiting for [" + b->tag + L"] here";
        return false;
    }
    const auto [verb, rest] = splitWord(line.text);
    return applyVerb(dialog, toLower(verb), rest, error);
}

// Expects the verb in lower case. Dialog verbs are tested before any control lookup because what
// follows them is not a control id, except for "key", which may name one.
bool DialogActions::applyVerb(Dialog& dialog, const std::wstring& verb, const std::wstring& rest, std::wstring& error)
{
    if (verb == L"wait") {
        // A missing or unreadable number counts as 0.
        Timers::instance().advance(UiText::toInt(rest, 0));
        return true;
    }
    if (verb == L"resize") {
        int w = 0, h = 0;
        if (!ScriptSyntax::parseCell(rest, w, h)) {
            error = L"resize needs W,H";
            return false;
        }
        // The size is a request as from dragging the frame, so the tracking sizes may hold the
        // client area to something other than W,H. That still counts as success; only a window
        // outside its normal state is refused.
        if (!dialog.trackSize(w, h)) {
            error = L"a minimized or maximized dialog is not sized by its frame";
            return false;
        }
        return true;
    }
    if (verb == L"render") {
        // The empty name is tested first, so the renderer is not called without a file to write.
        if (rest.empty() || !isOk(DialogRenderer::renderPng(dialog, resolvePath(rest)))) {
            error = rest.empty() ? L"render needs a file" : L"cannot write " + rest;
            return false;
        }
        driver_.log(L"dialog " + std::to_wstring(dialog.resourceId()) + L" rendered to " + rest);
        return true;
    }
    if (verb == L"expect")
        return expect(dialog, rest, error);
    if (verb == L"sysmenu") {
        SystemMenu* menu = SystemMenu::of(dialog);
        if (!menu || !menu->choose(rest)) {
            error = menu ? L"no item " + rest + L" in the system menu" : L"the dialog has no system menu";
            return false;
        }
        return true;
    }
    if (verb == L"key") {
        const auto [first, second] = splitWord(rest);
        // One word is a key for the dialog itself, sent with control id 0. With two words the
        // first names a control and the second the key.
        const bool dialogKey = second.empty();
        const int key = Keys::code(dialogKey ? first : second);
        if (key == 0) {
            error = L"unknown key";
            return false;
        }
        int id = 0;
        if (!dialogKey) {
            Control* c = usable(dialog, first, error);
            if (!c)
                return false;
            id = c->id();
        }
        // A key for a control goes to the dialog that owns it, which may be a tab page, so that
        // page's preTranslateMessage gets to see it before the control does.
        Dialog& target = dialogKey ? dialog : *findControl(dialog, id)->dialog();
        target.deliver({UiMessageKind::keyDown, id, key, {}, 0});
        target.deliver({UiMessageKind::keyUp, id, key, {}, 0});
        return true;
    }
    // Unknown verbs are refused before usable runs, so a misspelt action does not move the focus.
    if (!oneOf(verb, kControlVerbs)) {
        error = L"no action " + verb + L" (actions: set, select, check, click, press, grid, tree, list, ...)";
        return false;
    }
    const auto [idText, args] = splitWord(rest);
    Control* c = usable(dialog, idText, error);
    if (!c)
        return false;
    if (verb == L"set") {
        // Nothing may stand between the id and the '='. "set 1005 = 2.5" leaves "= 2.5", which
        // splits into an empty head and "2.5"; "set 1005 x = 2.5" is refused.
        const auto [empty, value] = splitAssign(args);
        if (!value || !empty.empty()) {
            error = L"set needs \"= TEXT\"";
            return false;
        }
        return setValue(*c, *value, error);
    }
    if (verb == L"select") {
        // Both "select 1005 Red" and "select 1005 = Red" work. An item whose text contains '='
        // needs the second form: "= a=b" selects "a=b", since the split is at the first '='.
        const auto [empty, value] = splitAssign(args);
        return selectItem(*c, value ? *value : args, error);
    }
    if (verb == L"check") {
        bool on = false;
        if (!ScriptSyntax::parseOnOff(args, on)) {
            error = L"check needs on or off";
            return false;
        }
        return checkControl(*c, on, error);
    }
    if (verb == L"click" || verb == L"press")
        return mouse(*c, leftClick, args, error);
    if (verb == L"dblclick")
        return mouse(*c, doubleClick, args, error);
    if (verb == L"rclick")
        return mouse(*c, rightClick, args, error);
    if (verb == L"drag")
        return drag(*c, args, error);
    if (verb == L"wheel") {
        // The message points at the control's middle and carries the written amount unscaled;
        // without a number the amount is 0.
        c->dialog()->deliver({UiMessageKind::mouseWheel, c->id(), 0, {c->rect().width() / 2, c->rect().height() / 2},
                              UiText::toInt(args, 0)});
        return true;
    }
    if (verb == L"hover") {
        // The tip is fetched and logged before the pointer move is delivered, so the log line
        // comes ahead of anything the move sets off.
        const std::wstring tip = ToolTip::showFor(*c->dialog(), c->id());
        driver_.log(L"tooltip of " + idText + L": " + (tip.empty() ? L"(none)" : tip));
        const UiPoint centre{c->rect().width() / 2, c->rect().height() / 2};
        // A control holding the mouse sees the move first, in its own
        // pixels; the control under the pointer sees it once that one lets go.
        Control* holder = MouseCapture::control();
        if (holder && holder != c && holder->dialog()) {
            // Goes through screen pixels because the two controls have different origins. A centre
            // at screen 300,210 with the holder's origin at 250,180 reaches the holder as 50,30.
            const UiPoint screen = c->clientToScreen(centre);
            const UiPoint origin = holder->clientToScreen({0, 0});
            holder->dialog()->deliver({UiMessageKind::mouseMove, holder->id(), 0, {screen.x - origin.x, screen.y - origin.y}, 0});
            // If the capture is unchanged after the move, the control under the pointer gets
            // nothing, and the hover still counts as done.
            if (MouseCapture::control() == holder)
                return true;
        }
        c->dialog()->deliver({UiMessageKind::mouseMove, c->id(), 0, centre, 0});
        return true;
    }
    if (verb == L"grid")
        return gridAction(*c, args, error);
    if (verb == L"tree")
        return treeAction(*c, args, error);
    if (verb == L"list")
        return listAction(*c, args, error);
    if (verb == L"tab") {
        auto* tabs = dynamic_cast<TabControl*>(c);
        const auto [page, which] = splitWord(args);
        if (!tabs || page != L"page") {
            error = L"tab needs a tab control and \"page N\"";
            return false;
        }
        // A tab's title wins over its number, so a tab titled "2" is chosen before the one at
        // index 2. Unlike the item lists, a plain number without '#' is read as an index here.
        const int byText = tabs->findItem(which);
        return tabs->userSelect(byText >= 0 ? byText : UiText::toInt(which, -1), error);
    }
    if (verb == L"spin") {
        auto* spin = dynamic_cast<SpinButton*>(c);
        const auto [direction, count] = splitWord(args);
        if (!spin || (direction != L"up" && direction != L"down")) {
            error = L"spin needs a spin control and up or down";
            return false;
        }
        // Without a count, or with an unreadable one, it is a single step. Steps are sent one at a
        // time, so a refusal stops the run there and the steps already taken stay.
        const int steps = count.empty() ? 1 : UiText::toInt(count, 1);
        for (int i = 0; i < steps; ++i)
            if (!spin->userDelta(direction == L"up" ? 1 : -1, error))
                return false;
        return true;
    }
    return scrollAction(*c, args, error);
}

// A direction word is repeated as many times as the count says. Anything else is read as a thumb
// position and sent once, where the count plays no part.
bool DialogActions::scrollAction(Control& c, const std::wstring& args, std::wstring& error)
{
    auto* bar = dynamic_cast<ScrollBar*>(&c);
    const auto [what, count] = splitWord(args);
    const int steps = count.empty() ? 1 : UiText::toInt(count, 1);
    const struct {
        const wchar_t* name;
        ScrollBar::Code code;
    } codes[] = {{L"up", ScrollBar::lineUp}, {L"down", ScrollBar::lineDown}, {L"pageup", ScrollBar::pageUp},
                 {L"pagedown", ScrollBar::pageDown}};
    if (!bar) {
        error = L"scroll needs a scroll bar";
        return false;
    }
    for (const auto& [name, code] : codes) {
        if (!UiText::equalsNoCase(what, name))
            continue;
        // The position is read again for each step because the step before may have moved the bar.
        for (int i = 0; i < steps; ++i)
            if (!bar->userScroll(code, bar->pos(), error))
                return false;
        return true;
    }
    // -1 stands for "not a number" here, so negative thumb positions cannot be written.
    const int thumb = UiText::toInt(what, -1);
    if (thumb < 0) {
        error = L"scroll needs up, down, pageup, pagedown or a thumb position";
        return false;
    }
    return bar->userScroll(ScrollBar::thumbTrack, thumb, error);
}

// Checks a text before it is typed into a number field. It passes unchecked when entry_ asks for
// raw keystrokes or the control expects no number. The value read is dropped, as the control
// receives the text itself.
bool DialogActions::holdsNumber(const Control& c, const std::wstring& value, std::wstring& error) const
{
    double number = 0;
    if (entry_ == TextEntry::keystrokes || c.numberKind() == NumberText::Kind::none || c.readNumber(value, number))
        return true;
    error = fieldName(c) + L" takes a number: " + NumberText::request(c.numberKind());
    return false;
}

bool DialogActions::setValue(Control& c, const std::wstring& value, std::wstring& error)
{
    // A read-only box skips the number check and goes straight to userType, so that the answer
    // comes from the box and is not a complaint about the number's form.
    if (auto* edit = dynamic_cast<EditBox*>(&c))
        return (edit->isReadOnly() || holdsNumber(c, value, error)) && edit->userType(value, error);
    // A drop list has no field to type into, so setting its text means choosing the item with that
    // text. Other combo boxes are typed into after the number check.
    if (auto* combo = dynamic_cast<ComboBox*>(&c))
        return combo->isDropList() ? selectItem(c, value, error)
                                   : holdsNumber(c, value, error) && combo->userType(value, error);
    if (auto* spin = dynamic_cast<SpinButton*>(&c)) {
        // INT_MIN marks an unreadable number, which leaves negative targets usable. The control
        // takes a change and not a position: at 7, a target of 10 sends a delta of 3.
        const int target = UiText::toInt(value, INT_MIN);
        if (target == INT_MIN) {
            error = L"a spin control takes a number";
            return false;
        }
        return spin->userDelta(target - spin->pos(), error);
    }
    if (dynamic_cast<ColorComboBox*>(&c) || dynamic_cast<ListBox*>(&c))
        return selectItem(c, value, error);
    error = L"control " + std::to_wstring(c.id()) + L" takes no text";
    return false;
}

// Looks the item up in the way the control's own type offers: exact text or "#N" for lists, a path
// for trees, a name or number for colours. A text that matches nothing is handed on as a negative
// index, leaving it to userSelect to answer.
bool DialogActions::selectItem(Control& c, const std::wstring& item, std::wstring& error)
{
    if (auto* combo = dynamic_cast<ComboBox*>(&c))
        return combo->userSelect(itemIndex(item, combo->findStringExact(-1, item)), error);
    if (auto* list = dynamic_cast<ListBox*>(&c))
        return list->userSelect(itemIndex(item, list->findStringExact(-1, item)), error);
    if (auto* view = dynamic_cast<ListView*>(&c))
        return view->userSelect(itemIndex(item, view->findItem(item)), error);
    if (auto* tree = dynamic_cast<TreeView*>(&c))
        return tree->userSelect(tree->findPath(item), error);
    if (auto* tabs = dynamic_cast<TabControl*>(&c))
        return tabs->userSelect(itemIndex(item, tabs->findItem(item)), error);
    if (auto* colors = dynamic_cast<ColorComboBox*>(&c)) {
        // A number is taken as the index itself, and the loop is then skipped because index is no
        // longer negative. Otherwise the names of 0 to 256 are compared without regard to case,
        // and the first match ends the search.
        int index = UiText::toInt(item, -1);
        for (int i = 0; i <= 256 && index < 0; ++i)
            if (UiText::equalsNoCase(ColorComboBox::colorName(i), item))
                index = i;
        return colors->userSelect(index, error);
    }
    error = L"control " + std::to_wstring(c.id()) + L" has no items";
    return false;
}

bool DialogActions::checkControl(Control& c, bool on, std::wstring& error)
{
    auto* button = dynamic_cast<Button*>(&c);
    if (!button || (c.kind() != ControlKind::checkBox && c.kind() != ControlKind::radio)) {
        error = L"control " + std::to_wstring(c.id()) + L" is not a check box or radio button";
        return false;
    }
    // Clicking a radio button cannot clear it, so "off" is refused instead of being clicked for.
    if (c.kind() == ControlKind::radio && !on) {
        error = L"a radio button is cleared by checking another one";
        return false;
    }
    // Clicks as a person would, so the handlers run, and sends nothing when the state already
    // fits. Only state 1 counts as on, so a box in state 2 satisfies "off". If clicks go round 0,
    // 1, 2, then "on" from state 2 takes two of them. The limit ends the loop when a handler keeps
    // putting the state back.
    for (int i = 0; i < 3 && (button->check() == 1) != on; ++i)
        c.dialog()->deliver({UiMessageKind::lButtonDown, c.id(), 0, c.rect().center(), 0});
    return true;
}

// The choice is handed to the driver before the action because the menu opens, and must be
// answered, while the action is still running.
bool DialogActions::withMenu(const std::wstring& choice, const std::function<void()>& action, std::wstring& error)
{
    driver_.setPendingMenuChoice(choice);
    action();
    // A choice still pending means that no menu took it. It has to be cleared, or it would answer
    // the next menu some later action opens. What the action itself did is not undone.
    if (driver_.hasPendingMenuChoice()) {
        driver_.setPendingMenuChoice(std::nullopt);
        error = L"no menu was shown for \"-> " + choice + L"\"";
        return false;
    }
    return true;
}

bool DialogActions::mouse(Control& c, int kind, const std::wstring& rest, std::wstring& error)
{
    const auto [where, choice] = splitChoice(rest);
    // Without a written point the middle of the control is used: 40,12 in a control of 80 by 24.
    UiPoint point{c.rect().width() / 2, c.rect().height() / 2};
    if (!where.empty() && !ScriptSyntax::parseCell(where, point.x, point.y)) {
        error = L"a point in the control is written X,Y";
        return false;
    }
    const UiMessageKind message = kind == leftClick     ? UiMessageKind::lButtonDown
                                  : kind == doubleClick ? UiMessageKind::lButtonDblClk
                                                        : UiMessageKind::rButtonDown;
    // Just the press is sent, with no release after it; drag is the action that sends both. The
    // message goes to the control's own dialog, which may be a page.
    auto send = [&] { c.dialog()->deliver({message, c.id(), 0, point, 0}); };
    if (choice)
        return withMenu(*choice, send, error);
    send();
    return true;
}

bool DialogActions::drag(Control& c, const std::wstring& rest, std::wstring& error)
{
    const auto [where, target] = splitChoice(rest);
    // Kept as the start when the line has no point before the arrow, as in "-> 60,5".
    UiPoint from{c.rect().width() / 2, c.rect().height() / 2};
    UiPoint to;
    if ((!where.empty() && !parseControlPixel(where, from)) || !target || !parseControlPixel(*target, to)) {
        error = L"drag needs [X,Y] -> X2,Y2 (the control's pixels)";
        return false;
    }
    c.dialog()->deliver({UiMessageKind::lButtonDown, c.id(), 0, from, 0});
    // While a control holds the mouse, the move and the release are its.
    Control* holder = MouseCapture::control();
    // The capture is asked for after the press has been delivered, since it is the press that may
    // make a control take the mouse. A holder without a dialog cannot be sent messages, so the
    // dragged control stays the receiver.
    Control& receiver = holder && holder->dialog() ? *holder : c;
    // The target is written in the pixels of the dragged control, so it is converted through the
    // screen into those of the receiver. When both are the same control, the point comes out
    // unchanged.
    const UiPoint screen = c.clientToScreen(to);
    const UiPoint origin = receiver.clientToScreen({0, 0});
    const UiPoint at{screen.x - origin.x, screen.y - origin.y};
    // Move before release, both to the receiver chosen above, even if the capture changes in
    // between.
    for (UiMessageKind kind : {UiMessageKind::mouseMove, UiMessageKind::lButtonUp})
        receiver.dialog()->deliver({kind, receiver.id(), 0, at, 0});
    return true;
}

bool DialogActions::gridAction(Control& c, const std::wstring& rest, std::wstring& error)
{
    auto* grid = dynamic_cast<Grid*>(&c);
    if (!grid) {
        error = L"control " + std::to_wstring(c.id()) + L" is not a grid";
        return false;
    }
    const auto [verb, args] = splitWord(rest);
    // The order of the cuts matters. The value goes first, so "edit 2,3 = a->b" keeps "a->b" whole
    // as the text; the arrow is then looked for only in front of the '='. What is left is the
    // first cell and, after it, a second cell or on/off.
    const auto [cellPart, value] = splitAssign(args);
    const auto [cells, choice] = splitChoice(cellPart);
    const auto [first, more] = splitWord(cells);
    int row = 0, col = 0;
    if (!ScriptSyntax::parseCell(first, row, col)) {
        error = L"a grid cell is written R,C";
        return false;
    }
    const std::wstring v = toLower(verb);
    if (v == L"edit") {
        if (!value) {
            error = L"grid edit needs \"= TEXT\"";
            return false;
        }
        return grid->userEdit(row, col, *value, error);
    }
    if (v == L"check") {
        bool on = false;
        if (!ScriptSyntax::parseOnOff(more, on)) {
            error = L"grid check needs on or off";
            return false;
        }
        return grid->userCheck(row, col, on, error);
    }
    if (v == L"select") {
        // Without a second cell the range starts and ends at the first, which selects that one
        // cell.
        int row2 = row, col2 = col;
        if (!more.empty() && !ScriptSyntax::parseCell(more, row2, col2)) {
            error = L"a grid cell is written R,C";
            return false;
        }
        return grid->userSelect({row, col, row2, col2}, error);
    }
    if (v == L"click")
        return grid->userClick(row, col, error);
    if (v == L"dblclick")
        return grid->userDoubleClick(row, col, error);
    if (v == L"drag")
        return grid->userBeginDrag(row, col, error);
    if (v == L"rclick") {
        // withMenu takes an action that returns nothing, so the grid's answer is carried out
        // through ok. With a choice, both must succeed: a menu was shown and the grid accepted the
        // click.
        bool ok = true;
        auto click = [&] { ok = grid->userRightClick(row, col, error); };
        if (choice)
            return withMenu(*choice, click, error) && ok;
        click();
        return ok;
    }
    error = L"unknown grid action " + verb;
    return false;
}

bool DialogActions::treeAction(Control& c, const std::wstring& rest, std::wstring& error)
{
    auto* tree = dynamic_cast<TreeView*>(&c);
    if (!tree) {
        error = L"control " + std::to_wstring(c.id()) + L" is not a tree";
        return false;
    }
    const auto [verb, args] = splitWord(rest);
    const std::wstring v = toLower(verb);
    // The menu choice or drag target is cut off first, then, for "check" alone, the trailing on or
    // off. With other verbs a last word "on" remains part of the item's path.
    const auto [pathPart, choice] = splitChoice(args);
    std::wstring path = pathPart;
    bool on = false;
    if (v == L"check" && !splitOnOff(pathPart, path, on)) {
        error = L"tree check needs on or off";
        return false;
    }
    const TreeItem item = tree->findPath(path);
    if (!item) {
        error = L"no tree item " + path;
        return false;
    }
    if (v == L"select")
        return tree->userSelect(item, error);
    if (v == L"expand" || v == L"collapse")
        return tree->userExpand(item, v == L"expand", error);
    if (v == L"check")
        return tree->userCheck(item, on, error);
    if (v == L"drag")
        return dragTreeItem(*tree, item, choice, error);
    if (v == L"click" || v == L"dblclick" || v == L"rclick") {
        const UiEvent event = v == L"click" ? UiEvent::click : v == L"dblclick" ? UiEvent::dblClick : UiEvent::rClick;
        // The click reports no result, so once the item is found this succeeds unless an expected
        // menu does not appear.
        auto send = [&] { tree->userItemClick(item, event); };
        if (choice)
            return withMenu(*choice, send, error);
        send();
        return true;
    }
    error = L"unknown tree action " + verb;
    return false;
}

bool DialogActions::dragTreeItem(TreeView& tree, std::uint32_t item, const std::optional<std::wstring>& target,
                                 std::wstring& error)
{
    if (!target) {
        error = L"tree drag needs -> TARGET (an item's path or X,Y)";
        return false;
    }
    UiPoint to;
    // X,Y is tried before a path, so an item whose path reads like "3,4" cannot be named as the
    // target; its point has to be given instead.
    if (!ScriptSyntax::parseCell(*target, to.x, to.y)) {
        const TreeItem onto = tree.findPath(*target);
        if (!onto) {
            error = L"no tree item " + *target;
            return false;
        }
        // Dropping on an item means dropping on the middle of its rectangle, which turns both ways
        // of writing the target into one point for userDrag.
        to = tree.itemRect(onto).center();
    }
    return tree.userDrag(item, to, error);
}

bool DialogActions::listAction(Control& c, const std::wstring& rest, std::wstring& error)
{
    auto* view = dynamic_cast<ListView*>(&c);
    if (!view) {
        // List boxes and combo boxes know just "select" and "dblclick" here; other list verbs need
        // a list view.
        if (dynamic_cast<ListBox*>(&c) || dynamic_cast<ComboBox*>(&c)) {
            const auto [verb, item] = splitWord(rest);
            if (toLower(verb) == L"select")
                return selectItem(c, item, error);
            // The item is selected first because the double click that follows carries a point in
            // the middle of the control and not an item.
            if (toLower(verb) == L"dblclick" && selectItem(c, item, error))
                return mouse(c, doubleClick, L"", error);
        }
        error = L"control " + std::to_wstring(c.id()) + L" is not a list";
        return false;
    }
    const auto [verb, args] = splitWord(rest);
    const std::wstring v = toLower(verb);
    const auto [itemPart, choice] = splitChoice(args);
    std::wstring itemText = itemPart;
    bool on = false;
    if (v == L"check" && !splitOnOff(itemPart, itemText, on)) {
        error = L"list check needs on or off";
        return false;
    }
    const int index = itemIndex(itemText, view->findItem(itemText));
    // "#N" is read without an upper limit, so the range is checked here before the view is asked
    // to act on the index.
    if (index < 0 || index >= view->itemCount()) {
        error = L"no list item " + itemText;
        return false;
    }
    if (v == L"select")
        return view->userSelect(index, error);
    if (v == L"check")
        return view->userCheck(index, on, error);
    if (v == L"click" || v == L"dblclick" || v == L"rclick") {
        const UiEvent event = v == L"click" ? UiEvent::click : v == L"dblclick" ? UiEvent::dblClick : UiEvent::rClick;
        auto send = [&] { view->userItemClick(index, event); };
        if (choice)
            return withMenu(*choice, send, error);
        send();
        return true;
    }
    error = L"unknown list action " + verb;
    return false;
}

// Compares without acting. It uses findControl and not usable, so hidden and disabled controls can
// be checked and the focus stays where it is.
bool DialogActions::expect(Dialog& dialog, const std::wstring& rest, std::wstring& error)
{
    const auto [target, wanted] = splitAssign(rest);
    if (!wanted) {
        error = L"expect needs \"= TEXT\"";
        return false;
    }
    const auto [idText, cellText] = splitWord(target);
    std::wstring actual;
    if (UiText::equalsNoCase(idText, L"caption")) {
        actual = dialog.caption();
    } else {
        Control* c = findControl(dialog, parseId(idText));
        if (!c) {
            error = L"no control " + idText;
            return false;
        }
        int row = 0, col = 0;
        auto* grid = dynamic_cast<Grid*>(c);
        // A second word must be a cell, and that makes sense for a grid alone. After this test a
        // non-empty cellText guarantees that grid is not null.
        if (!cellText.empty() && (!grid || !ScriptSyntax::parseCell(cellText, row, col))) {
            error = L"expect ID R,C needs a grid cell";
            return false;
        }
        actual = cellText.empty() ? c->text() : grid->itemText(row, col);
    }
    // The comparison is exact, case included. The wanted text was trimmed when the line was split
    // but the actual text is not, so blanks at either end of a control's text make it differ.
    // "expect 1005 =" asks for an empty text.
    if (actual == *wanted)
        return true;
    error = L"expected \"" + *wanted + L"\", found \"" + actual + L"\"";
    return false;
}

} // namespace cad
