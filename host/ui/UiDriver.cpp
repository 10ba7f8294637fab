/*
 * Turns input lines into actions on dialogs, menus, toolbars, panes, panels and hooks, and keeps a
 * transcript and a failure count. takeEvents peeks for event lines and hands each to runEvent,
 * which acts at once or, for a dialog block, passes the matching open dialog to runBlock, which
 * reads on up to [end]. Derived drivers supply the lines through peekLine and nextLine, so the
 * loops here share one read position, and a line only peeked stays for the next reader. Bad lines
 * go to fail, and reading carries on.
 */
#include "host/ui/UiDriver.h"

#include "host/ui/Button.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/ColorComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogActions.h"
#include "host/ui/DialogRenderer.h"
#include "host/ui/DockPanel.h"
#include "host/ui/Keys.h"
#include "host/ui/MenuBar.h"
#include "host/ui/MenuHook.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/ScriptedDriver.h"
#include "host/ui/StatusBar.h"
#include "host/ui/StatusPane.h"
#include "host/ui/Timers.h"
#include "host/ui/Toolbar.h"
#include "host/ui/UiHooks.h"
#include "host/ui/UiText.h"
#include "host/ui/UiWork.h"
#include "host/platform/CodePage.h"
#include "host/platform/Refusals.h"

#include <iostream>

namespace cad {

namespace {

// Built on first use with a scripted driver, so current() has a driver to dereference even when
// install was not called first.
std::unique_ptr<UiDriver>& installedDriver()
{
    static std::unique_ptr<UiDriver> driver = std::make_unique<ScriptedDriver>();
    return driver;
}

// "hover TOOLBAR>BUTTON" answering a tracked popup: the pointer moves onto
// that toolbar button. False when the answer is not of this form; true with
// an error text when it names no button.
bool parseToolbarHover(const std::wstring& answer, UiPoint& screen, std::wstring& error)
{
    const std::wstring verb = L"hover ";
    if (answer.size() <= verb.size() || !UiText::equalsNoCase(answer.substr(0, verb.size()), verb))
        return false;
    // "hover Draw>Line" gives the parts Draw and Line. Without exactly one '>' no toolbar is
    // looked up, and the answer counts as a bad hover, not as a menu path.
    const auto parts = UiText::split(answer.substr(verb.size()), L'>');
    const Toolbar* bar = parts.size() == 2 ? Toolbar::find(UiText::trim(parts[0])) : nullptr;
    if (!bar) {
        error = L"menu: no toolbar in " + answer;
        return true;
    }
    for (int i = 0; i < bar->count(); ++i)
        if (!bar->button(i).separator && UiText::equalsNoCase(bar->button(i).name, UiText::trim(parts[1]))) {
            screen = bar->clientToScreen(bar->buttonRect(i).center());
            return true;
        }
    error = L"menu: no button in " + answer;
    return true;
}

} // namespace

UiDriver::~UiDriver() = default;

UiDriver& UiDriver::current() { return *installedDriver(); }

std::unique_ptr<UiDriver> UiDriver::install(std::unique_ptr<UiDriver> driver)
{
    // Moved out before the slot is refilled, so the caller gets the old driver instead of the
    // assignment destroying it.
    auto previous = std::move(installedDriver());
    installedDriver() = driver ? std::move(driver) : std::make_unique<ScriptedDriver>();
    return previous;
}

void UiDriver::dialogCreated(Dialog&) {}

int UiDriver::logicalPixelsPerInchX() const
{
    return 96;
}

void UiDriver::dialogRaised(Dialog&) {}

void UiDriver::dialogShown(Dialog&) {}

int UiDriver::colorIndex(const std::wstring& answer)
{
    for (int i = 0; i <= 256; ++i)
        if (UiText::equalsNoCase(ColorComboBox::colorName(i), answer))
            return i;
    return UiText::toInt(answer, -1);
}

void UiDriver::frameTitleChanged(const std::wstring& title) { log(L"frame title: " + title); }

void UiDriver::log(const std::wstring& text)
{
    transcript_.push_back(text);
    beforeLog();
    std::cerr << "ui: " << toUtf8(text) << "\n";
}

void UiDriver::fail(const std::wstring& text)
{
    // A refusal counts as expected only when report returns false and nobody watches the run. The
    // text enters the transcript in both cases, but only an unexpected one adds 1 to failures_.
    const bool expected = !Refusals::report(text, Refusals::Voice::dialogs) && !Refusals::isWatched();
    failures_ += !expected;
    transcript_.push_back((expected ? L"refused as expected: " : L"error: ") + text);
}

const Menu::Item* UiDriver::chooseMenuItem(const Menu& menu)
{
    std::optional<std::wstring> path = std::move(pendingMenu_);
    // Moving from an optional leaves it engaged, so this reset is what makes the stored choice
    // serve one menu only.
    pendingMenu_.reset();
    if (!path)
        path = askMenu(menu);
    // The pointer moving over toolbars while the popup is open: the menu
    // hooks see each move, and one of them may close the popup.
    UiPoint screen;
    std::wstring error;
    // After a hover the menu is asked again, so the loop ends with a menu path, no answer or
    // cancelled tracking. A hover that names no button is reported and its error cleared, or the
    // next good hover would be reported too.
    while (path && parseToolbarHover(*path, screen, error)) {
        if (!error.empty()) {
            fail(error);
            error.clear();
        } else {
            log(L"menu: pointer at " + std::to_wstring(screen.x) + L"," + std::to_wstring(screen.y));
            // x goes into the low 16 bits and y into the next 16: x 300 and y 20 give 20 * 65536 +
            // 300 = 1311020. Masking keeps the sign bits of a negative x from overwriting y.
            HookMessage move{HookMessage::mouseMove, 0, (static_cast<std::int64_t>(screen.y & 0xFFFF) << 16) | (screen.x & 0xFFFF)};
            MenuHook::offer(MenuHook::menuCode, move);
            if (Menu::isTrackingCancelled()) {
                log(L"menu: closed");
                return nullptr;
            }
        }
        path = askMenu(menu);
    }
    if (!path) {
        log(L"menu: nothing chosen");
        return nullptr;
    }
    const Menu::Item* item = menu.findPath(*path);
    if (!item || item->popup || item->separator) {
        fail(L"menu: no item " + *path);
        return nullptr;
    }
    if (item->grayed) {
        fail(L"menu: " + *path + L" is grayed");
        return nullptr;
    }
    log(L"menu: " + *path);
    return item;
}

bool UiDriver::blockMatches(const std::wstring& keys, const Dialog& dialog)
{
    for (const auto& raw : UiText::split(keys, L'|')) {
        // One matching key is enough: "101|*" matches dialog 101 at its first key and other
        // dialogs at the second.
        const std::wstring key = UiText::trim(raw);
        if (key == L"*" || UiText::toInt(key, -1) == dialog.resourceId() ||
            UiText::equalsNoCase(key, dialog.className()))
            return true;
    }
    return false;
}

void UiDriver::pressDefault(Dialog& dialog)
{
    const int id = dialog.defaultButtonId();
    log(L"dialog " + std::to_wstring(dialog.resourceId()) + L" unanswered: pressing " + std::to_wstring(id));
    dialog.pressButton(id);
    // A handler may leave the dialog open, so its state is read after the press, and Cancel
    // follows only then.
    if (dialog.isEnded() || !dialog.isOpen())
        return;
    log(L"dialog " + std::to_wstring(dialog.resourceId()) + L" stays open: cancelling");
    pressCancel(dialog);
}

void UiDriver::cancelUnanswered(Dialog& dialog, const std::wstring& why)
{
    fail(L"dialog " + std::to_wstring(dialog.resourceId()) + L" unanswered (" + why + L"): cancelled, nothing confirmed");
    pressCancel(dialog);
}

void UiDriver::pressCancel(Dialog& dialog)
{
    dialog.pressButton(Dialog::kCancel);
    // A Cancel handler can keep the dialog open. A modal one is then ended directly, while a
    // modeless one stays as its handler left it.
    if (!dialog.isEnded() && dialog.isModal())
        dialog.endDialog(Dialog::kCancel);
}

void UiDriver::skipBlock()
{
    while (auto line = nextLine()) {
        const auto b = ScriptSyntax::bracket(*line);
        if (b && b->tag == L"end")
            return;
    }
}

void UiDriver::skipToResume()
{
    // Peeking leaves an [end] in the input for runBlock, which would otherwise read on past its
    // block. A [resume] is taken, and each other line on the way is taken and reported as a
    // failure.
    while (auto line = peekLine()) {
        const auto b = ScriptSyntax::bracket(*line);
        if (b && b->tag == L"end") {
            fail(L"[end] before [resume]");
            return;
        }
        nextLine();
        if (b && b->tag == L"resume")
            return;
        fail(L"line not taken by the editor: " + lineText(*line));
    }
}

std::wstring UiDriver::lineText(const ScriptLine& line)
{
    const std::wstring where = line.number > 0 ? L"line " + std::to_wstring(line.number) + L": " : L"";
    return where + (line.literal ? L"'" + line.text : line.text);
}

bool UiDriver::passesOver(const ScriptLine& line)
{
    const auto b = ScriptSyntax::bracket(line);
    if (!b || b->tag != L"message" || b->argument.empty())
        return false;
    log(lineText(line) + L": no box asked for it; passed over");
    return true;
}

bool UiDriver::nextIsResume()
{
    const auto line = peekLine();
    if (!line)
        return false;
    const auto b = ScriptSyntax::bracket(*line);
    return b && b->tag == L"resume";
}

void UiDriver::runBlock(Dialog& dialog)
{
    DialogActions actions(*this);
    // The tests run in a fixed order. [end] and nested blocks are handled before the closed test,
    // so when a dialog closes midway its remaining lines are still consumed up to [end] instead of
    // reaching the editor.
    while (auto line = nextLine()) {
        const auto b = ScriptSyntax::bracket(*line);
        if (b && b->tag == L"end")
            return;
        if (b && b->tag == L"dialog") {
            fail(L"no dialog " + b->argument + L" is shown here; block skipped");
            // Takes the inner block's [end] as well; left in the input, it would close the outer
            // block early.
            skipBlock();
            continue;
        }
        if (passesOver(*line))
            continue;
        if (dialog.isEnded() || !dialog.isOpen()) {
            fail(L"dialog " + std::to_wstring(dialog.resourceId()) + L" is closed; line skipped: " + lineText(*line));
            continue;
        }
        // Read before the action, because apply may change it. A difference afterwards means the
        // editor had control, and the lines up to [resume] are to be skipped.
        const int handOffs = dialog.editorHandOffs();
        std::wstring error;
        if (!actions.apply(dialog, *line, error))
            fail(lineText(*line) + L": dialog " + std::to_wstring(dialog.resourceId()) + L": " + error);
        // A modeless dialog's handler works in the drawing without stepping
        // aside: its prompts took their lines already, up to [resume].
        if (dialog.editorHandOffs() != handOffs || (!dialog.isModal() && nextIsResume()))
            skipToResume();
    }
    fail(L"the script ended inside a dialog block");
}

int UiDriver::takeEvents()
{
    int taken = 0;
    // A line that is no event has to stay for the editor, hence the peek. An event line is taken
    // before runEvent, since a dialog block reads its own lines from the same input. Failed events
    // count as taken too.
    while (auto line = peekLine()) {
        if (!ScriptSyntax::isUiEvent(*line))
            break;
        nextLine();
        runEvent(*line);
        ++taken;
    }
    return taken;
}

bool UiDriver::handleEvent(const ScriptLine& line)
{
    if (!ScriptSyntax::isUiEvent(line))
        return false;
    // True tells the caller that the line was an event, not that it succeeded; runEvent reports
    // failures itself.
    runEvent(line);
    return true;
}

bool UiDriver::renderToolbar(const std::wstring& argument, std::wstring& reason)
{
    const std::wstring verb = L" render ";
    const std::size_t at = argument.find(verb);
    // A '>' ahead of the verb marks a button press: in "Draw>Quick render view" the words belong
    // to the button's name. Returning with reason empty lets runEvent try the press; a filled
    // reason stops it, since a rendering was asked for and failed.
    if (at == std::wstring::npos || argument.find(L'>') < at)
        return false;
    const Toolbar* bar = Toolbar::find(UiText::trim(argument.substr(0, at)));
    const std::wstring file = UiText::trim(argument.substr(at + verb.size()));
    if (!bar) {
        reason = L"no toolbar in " + argument;
        return false;
    }
    CellCanvas canvas;
    bar->paint(canvas);
    if (DialogRenderer::renderCanvasPng(canvas, bar->windowRect().size(), file) != Status::ok) {
        reason = L"cannot write " + file;
        return false;
    }
    std::wstring buttons;
    for (int i = 0; i < bar->count(); ++i)
        buttons += (i ? L" " : L"") + (bar->button(i).separator ? std::wstring(L"|") : bar->button(i).name);
    log(L"toolbar " + bar->name() + L" [" + buttons + L"] rendered to " + file);
    return true;
}

bool UiDriver::runEvent(const ScriptLine& line)
{
    // A failing bracket action leaves its text here and falls through to the shared fail call
    // below. Still empty after a pane or panel action, it means success.
    std::wstring reason;
    if (passesOver(line))
        return true;
    if (const auto b = ScriptSyntax::bracket(line)) {
        if (b->tag == L"dialog") {
            const auto open = Dialog::openDialogs();
            // Searched from the back of the list, so when several open dialogs match, the last one
            // listed takes the block.
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (!(*it)->isEnded() && blockMatches(b->argument, **it)) {
                    runBlock(**it);
                    return true;
                }
            fail(L"no open dialog " + b->argument + L"; block skipped");
            skipBlock();
            return false;
        }
        if (b->tag == L"menu") {
            if (MenuBar::instance().choose(b->rest, reason))
                return true;
        } else if (b->tag == L"toolbar") {
            if (renderToolbar(b->rest, reason))
                return true;
            const auto parts = UiText::split(b->rest, L'>');
            Toolbar* bar = parts.size() == 2 ? Toolbar::find(UiText::trim(parts[0])) : nullptr;
            if (reason.empty() && bar && bar->press(UiText::trim(parts[1]), reason)) {
                // The window's posted messages follow the press, as in a message loop.
                runPendingUiWork();
                return true;
            }
            if (reason.empty() && !bar)
                reason = L"no toolbar in " + b->rest;
        } else if (b->tag == L"pane") {
            const auto w = ScriptSyntax::words(b->rest);
            // A word that is no number becomes index -1. A missing pane and an unknown action end
            // in the same message.
            StatusPane* pane = w.size() == 2 ? StatusBar::current().pane(UiText::toInt(w[0], -1)) : nullptr;
            if (pane && w[1] == L"click")
                pane->onLButtonDown({});
            else if (pane && w[1] == L"rclick")
                pane->onRButtonDown({});
            else if (pane && w[1] == L"dblclick")
                pane->onLButtonDblClk({});
            else
                reason = L"no pane action " + b->rest;
            if (reason.empty())
                return true;
        } else if (b->tag == L"panel") {
            DockPanel* panel = DockPanel::find(b->argument);
            if (panel && b->rest == L"show")
                panel->show(true);
            else if (panel && b->rest == L"hide")
                panel->show(false);
            else if (panel && b->rest == L"close")
                panel->close();
            else
                reason = panel ? L"unknown panel action " + b->rest : L"no panel " + b->argument;
            if (reason.empty())
                return true;
        } else {
            reason = L"no " + b->tag + L" dialog is open";
        }
        fail(lineText(line) + L": " + reason);
        return false;
    }
    // Both callers let a line in only after isUiEvent accepted it, and the words are indexed on
    // that footing.
    const auto w = ScriptSyntax::words(line.text);
    const std::wstring verb = w[0];
    if (UiText::equalsNoCase(verb, L"hover")) {
        Point3d p;
        bool relative = false;
        ScriptSyntax::parsePoint(w[1], p, relative);
        UiHooks::instance().hover(p);
    } else if (UiText::equalsNoCase(verb, L"key")) {
        UiHooks::instance().key(Keys::code(w[1]));
    } else if (UiText::equalsNoCase(verb, L"dblclick")) {
        std::wstring handle;
        ScriptSyntax::parseHandle(w[1], handle);
        UiHooks::instance().doubleClickEntity(handle);
    } else if (UiText::equalsNoCase(verb, L"wait")) {
        Timers::instance().advance(UiText::toInt(w[1], 0));
    }
    return true;
}

} // namespace cad
