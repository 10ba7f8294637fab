#include "host/ui/UiDriver.h"

#include "host/ui/Button.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogActions.h"
#include "host/ui/DockPanel.h"
#include "host/ui/Keys.h"
#include "host/ui/MenuBar.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/ScriptedDriver.h"
#include "host/ui/StatusBar.h"
#include "host/ui/StatusPane.h"
#include "host/ui/Timers.h"
#include "host/ui/Toolbar.h"
#include "host/ui/UiHooks.h"
#include "host/ui/UiText.h"
#include "host/platform/CodePage.h"

#include <iostream>

namespace cad {

namespace {

std::unique_ptr<UiDriver>& installedDriver()
{
    static std::unique_ptr<UiDriver> driver = std::make_unique<ScriptedDriver>();
    return driver;
}

// The line as written, with its place in the script for messages.
std::wstring lineText(const ScriptLine& line)
{
    const std::wstring where = line.number > 0 ? L"line " + std::to_wstring(line.number) + L": " : L"";
    return where + (line.literal ? L"'" + line.text : line.text);
}

} // namespace

UiDriver::~UiDriver() = default;

UiDriver& UiDriver::current() { return *installedDriver(); }

std::unique_ptr<UiDriver> UiDriver::install(std::unique_ptr<UiDriver> driver)
{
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

void UiDriver::frameTitleChanged(const std::wstring& title) { log(L"frame title: " + title); }

void UiDriver::log(const std::wstring& text)
{
    transcript_.push_back(text);
    std::cerr << "ui: " << toUtf8(text) << "\n";
}

void UiDriver::fail(const std::wstring& text)
{
    ++failures_;
    log(L"error: " + text);
}

const Menu::Item* UiDriver::chooseMenuItem(const Menu& menu)
{
    std::optional<std::wstring> path = std::move(pendingMenu_);
    pendingMenu_.reset();
    if (!path)
        path = askMenu(menu);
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
    if (dialog.isEnded() || !dialog.isOpen())
        return;
    log(L"dialog " + std::to_wstring(dialog.resourceId()) + L" stays open: cancelling");
    dialog.pressButton(Dialog::kCancel);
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

void UiDriver::runBlock(Dialog& dialog)
{
    DialogActions actions(*this);
    while (auto line = nextLine()) {
        const auto b = ScriptSyntax::bracket(*line);
        if (b && b->tag == L"end")
            return;
        if (b && b->tag == L"dialog") {
            fail(L"no dialog " + b->argument + L" is shown here; block skipped");
            skipBlock();
            continue;
        }
        if (dialog.isEnded() || !dialog.isOpen()) {
            fail(L"dialog " + std::to_wstring(dialog.resourceId()) + L" is closed; line skipped: " + lineText(*line));
            continue;
        }
        const int handOffs = dialog.editorHandOffs();
        std::wstring error;
        if (!actions.apply(dialog, *line, error))
            fail(lineText(*line) + L": dialog " + std::to_wstring(dialog.resourceId()) + L": " + error);
        if (dialog.editorHandOffs() != handOffs)
            skipToResume();
    }
    fail(L"the script ended inside a dialog block");
}

int UiDriver::takeEvents()
{
    int taken = 0;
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
    runEvent(line);
    return true;
}

bool UiDriver::runEvent(const ScriptLine& line)
{
    std::wstring reason;
    if (const auto b = ScriptSyntax::bracket(line)) {
        if (b->tag == L"dialog") {
            const auto open = Dialog::openDialogs();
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
            const auto parts = UiText::split(b->rest, L'>');
            Toolbar* bar = parts.size() == 2 ? Toolbar::find(UiText::trim(parts[0])) : nullptr;
            if (bar && bar->press(UiText::trim(parts[1]), reason))
                return true;
            if (!bar)
                reason = L"no toolbar in " + b->rest;
        } else if (b->tag == L"pane") {
            const auto w = ScriptSyntax::words(b->rest);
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
