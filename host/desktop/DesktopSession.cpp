/*
 * Puts one Desktop behind three process-wide hooks (the command line's source, the UI driver, the
 * help viewer) and takes them out again. install() hands over objects built on a reference to the
 * Desktop, so finish() removes them before destroying it. After that desktop_ is null, and
 * keepLayout() and reopen() do nothing.
 */
#include "host/desktop/DesktopSession.h"

#include "host/desktop/Desktop.h"
#include "host/desktop/DesktopDriver.h"
#include "host/desktop/DesktopLineSource.h"
#include "host/desktop/QtText.h"
#include "host/editor/CommandLine.h"
#include "host/editor/commands/HelpCommand.h"
#include "host/ui/UiDriver.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <cstdlib>

namespace cad {

bool DesktopSession::displayAvailable(std::wstring& reason)
{
    // Qt ends the process when it cannot open its platform; say why first.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    reason = L"no display to show the window on (DISPLAY is not set); xvfb-run gives a virtual one";
    return false;
}

DesktopSession::DesktopSession(const std::wstring& screenshotPath)
    : desktop_(std::make_unique<Desktop>(screenshotPath))
{
}

DesktopSession::~DesktopSession() { finish(); }

void DesktopSession::install()
{
    CommandLine::instance().setSource(std::make_unique<DesktopLineSource>(*desktop_));
    UiDriver::install(std::make_unique<DesktopDriver>(*desktop_));
    desktop_->watchSignals();
    // Help pages open in the person's browser.
    HelpCommand::setViewer([](const std::wstring& page) {
        // Split at the last #, which fromLocalFile would take for part of the file name: a.html#b
        // opens a.html at b. Without a #, rfind gives npos and substr keeps the whole page.
        const size_t hash = page.rfind(L'#');
        QUrl url = QUrl::fromLocalFile(qtText(page.substr(0, hash)));
        if (hash != std::wstring::npos)
            url.setFragment(qtText(page.substr(hash + 1)));
        QDesktopServices::openUrl(url);
    });
}

bool DesktopSession::finish()
{
    // The destructor comes here again after an explicit call and gets true even if the screenshot
    // failed, so only the first result tells.
    if (!desktop_)
        return true;
    const bool ok = desktop_->finishScreenshot();
    keepLayout();
    if (desktop_->driver()) {
        CommandLine::instance().setSource(nullptr);
        UiDriver::install(nullptr);
        HelpCommand::setViewer({});
    }
    desktop_.reset();
    return ok;
}

void DesktopSession::keepLayout()
{
    if (desktop_)
        desktop_->keepLayout();
}

void DesktopSession::reopen()
{
    if (desktop_)
        desktop_->reopen();
}

} // namespace cad

// C linkage keeps the symbol's name equal to kDesktopEntry; the caller owns the session returned.
extern "C" __attribute__((visibility("default"))) cad::DesktopSession*
cadhostDesktopSession(const std::wstring& screenshotPath, std::wstring& reason)
{
    if (!cad::DesktopSession::displayAvailable(reason))
        return nullptr;
    return new cad::DesktopSession(screenshotPath);
}
