#include "host/desktop/Desktop.h"

#include "host/desktop/CommandLineDock.h"
#include "host/desktop/DesktopDriver.h"
#include "host/desktop/DialogWindow.h"
#include "host/desktop/DrawingCanvas.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/Screenshot.h"
#include "host/editor/Automation.h"
#include "host/editor/Autosave.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Jig.h"
#include "host/platform/CodePage.h"
#include "host/platform/SessionSignals.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogActions.h"
#include "host/ui/DockPanel.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/Timers.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QStyleFactory>

#include <algorithm>
#include <csignal>
#include <iostream>

namespace cad {

namespace {

// How often the window wakes while it waits: automation calls and the
// dialog model's timers.
constexpr int kTickMs = 50;

std::unique_ptr<QApplication> makeApplication()
{
    static int argc = 1;
    static char name[] = "cadhost";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The dialogs' own font, 宋体 9, is 12 pixels high; the CJK font the
    // host ships with stands in for it.
    // Characters it lacks (the diameter sign ⌀) come from DejaVu Sans, not
    // from whichever font the system's fallback would pick.
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(12);
    QApplication::setFont(font);
    return app;
}

std::wstring blockHeader(const Dialog& dialog) { return L"[dialog " + std::to_wstring(dialog.resourceId()) + L"]"; }

// Qt's own message boxes, file, folder and colour dialogs and popup menus
// wait in event loops of their own: closed, they return unanswered. The
// model's dialogs are not among them (DialogWindow): their modal runs end
// with the default button once nobody answers (DesktopDriver::runModal).
void endQtWaits()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close())
            break;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QDialog*>(w); box && box->isVisible() && !dynamic_cast<DialogWindow*>(box))
            box->reject();
}

} // namespace

Desktop::Desktop(const std::wstring& screenshotPath)
    : application_(makeApplication()), screenshotPath_(screenshotPath), screenshotDue_(!screenshotPath.empty())
{
    window_ = std::make_unique<MainWindow>(*this);
    window_->show();
    ticker_ = std::make_unique<QTimer>();
    ticker_->setInterval(kTickMs);
    QObject::connect(ticker_.get(), &QTimer::timeout, [this] { tick(); });
    ticker_->start();
}

Desktop::~Desktop()
{
    signals_.reset();
    ticker_.reset();
    dialogs_.clear();
    window_.reset();
}

void Desktop::tick()
{
    Automation::serve();
    // The dialogs' timers run on the script's clock while a script runs,
    // and on the wall clock once the person has the window.
    static QElapsedTimer clock;
    const qint64 elapsed = clock.isValid() ? clock.restart() : (clock.start(), 0);
    if (!scriptHasLines() && elapsed > 0 && Timers::instance().advance(static_cast<int>(elapsed)) > 0)
        noteActivity();
    autosaveAtPrompt();
}

void Desktop::autosaveAtPrompt()
{
    // The window may wait at the command prompt for a long time; automatic
    // saves come meanwhile, and the prompt is shown again after them.
    CommandLine& line = CommandLine::instance();
    if (!line.isWaitingForInput() || line.asking() != CommandLine::Asking::command)
        return;
    line.runBesidePrompt([this] {
        if (Autosave::instance().atCommandPrompt() > 0)
            noteActivity();
    });
}

void Desktop::submit(const std::wstring& text, bool literal)
{
    if (closed_)
        return;
    window_->canvas().forgetPick();
    input_.push(text, literal);
}

void Desktop::submitPicked(const std::wstring& text)
{
    if (!closed_)
        input_.push(text, false, true);
}

void Desktop::submitMove(const std::wstring& text, bool recorded)
{
    if (!closed_)
        input_.pushMove(text, recorded);
}

void Desktop::showCursorAt(const std::wstring& text)
{
    Point3d ucs;
    bool relative = false;
    const auto g = window_->canvas().geometry();
    if (!g || !ScriptSyntax::parsePoint(text, ucs, relative) || relative)
        return;
    const Point2d at = g->pixelOf(ucsToWorld(ucs));
    window_->canvas().setCursorPoint(QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
}

bool Desktop::scriptHasLines() const
{
    const ScriptInput* script = ScriptInput::current();
    return script && !script->atEnd();
}

bool Desktop::waitForLine()
{
    noteActivity();
    for (;;) {
        sync();
        if (scriptHasLines())
            return true;
        if (endOfScript() || closed_)
            return true; // nothing more comes: the prompt or the run ends
        if (!input_.isEmpty())
            return true;
        if (wake_ || CommandLine::instance().hasTypedText()) {
            wake_ = false;
            return false;
        }
        waitOnce();
    }
}

void Desktop::waitOnce()
{
    runActions();
    sync();
    if (!work_.empty() || closed_)
        return;
    // What the host prints meanwhile (a module's timer, a panel painting
    // itself) goes beside the prompt.
    CommandLine::instance().runBesidePrompt([] {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        // No event loop runs here to delete what asked for it: this is the place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

void Desktop::close()
{
    closed_ = true;
    work_.clear();
}

bool Desktop::endOfScript()
{
    if (!screenshotDue_ || scriptHasLines())
        return closed_;
    // What the host did last is on the screen before the picture is taken.
    sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    screenshotFailed_ = !writeScreenshot();
    screenshotDue_ = false;
    close();
    return true;
}

bool Desktop::finishScreenshot()
{
    if (screenshotDue_) {
        sync();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        screenshotFailed_ = !writeScreenshot();
        screenshotDue_ = false;
    }
    return !screenshotFailed_;
}

void Desktop::watchSignals()
{
    // The host keeps what is unsaved in the automatic-save files then
    // (nobody is there to answer), and ends as the signal would have. Ctrl+C
    // in the terminal that started a person's window is such an end too:
    // the person there gives up the window, not the work in it. A run that
    // ends with a screenshot it still ends at once, writing nothing more.
    SessionSignals::install();
    if (screenshotPath_.empty())
        SessionSignals::setInterruptEnds(true);
    else
        std::signal(SIGINT, SIG_DFL);
    if (SessionSignals::descriptor() < 0)
        return;
    signals_ = std::make_unique<QSocketNotifier>(SessionSignals::descriptor(), QSocketNotifier::Read);
    QObject::connect(signals_.get(), &QSocketNotifier::activated, [this] {
        // Taking what the terminal noted empties the wake-up pipe.
        SessionSignals::takeTerminalChange();
        if (SessionSignals::endingSignal() == 0)
            return;
        endedBySignal_ = true;
        close();
        endQtWaits();
    });
}

void Desktop::keepLayout()
{
    if (screenshotPath_.empty())
        window_->rememberLayout();
}

bool Desktop::writeScreenshot()
{
    std::wstring error;
    if (Screenshot(*this).write(screenshotPath_, error))
        return true;
    std::cerr << "cadhost: cannot write the screenshot " << toUtf8(screenshotPath_) << ": " << toUtf8(error) << "\n";
    return false;
}

DialogWindow& Desktop::showDialog(Dialog& dialog, bool modal)
{
    auto& slot = dialogs_[&dialog];
    slot = std::make_unique<DialogWindow>(*this, dialog, modal);
    slot->refresh();
    if (dialog.isVisible())
        slot->show();
    return *slot;
}

void Desktop::dialogRaised(Dialog& dialog)
{
    const auto it = dialogs_.find(&dialog);
    if (it != dialogs_.end()) {
        it->second->refresh();
        it->second->show();
        it->second->raise();
    }
}

void Desktop::modalEnded(Dialog& dialog)
{
    if (!modalBlocks_.empty() && modalBlocks_.back() == &dialog) {
        input_.record(L"[end]");
        modalBlocks_.pop_back();
    }
    dialogs_.erase(&dialog);
}

void Desktop::act(Dialog& dialog, const std::wstring& line)
{
    post([this, d = &dialog, line] { carryOut(d, line); });
}

void Desktop::post(std::function<void()> work)
{
    if (closed_)
        return;
    window_->canvas().forgetPick();
    work_.push_back(std::move(work));
}

void Desktop::runActions()
{
    while (!work_.empty() && !closed_) {
        const auto work = std::move(work_.front());
        work_.erase(work_.begin());
        // What a panel or dialog prints goes beside the prompt, which stays.
        CommandLine::instance().runBesidePrompt(work);
        noteActivity();
        wake_ = true;
    }
}

void Desktop::carryOut(Dialog* target, const std::wstring& line)
{
    Dialog& dialog = *target;
    const auto open = Dialog::openDialogs();
    if (std::find(open.begin(), open.end(), &dialog) == open.end() || dialog.isEnded())
        return;
    const bool modal = dialog.isModal();
    if (!modal) {
        input_.forgetEarlierTyping(line, blockHeader(dialog));
        input_.record(blockHeader(dialog));
    } else if (modalBlocks_.empty() || modalBlocks_.back() != &dialog) {
        input_.record(blockHeader(dialog));
        modalBlocks_.push_back(&dialog);
    } else
        input_.forgetEarlierTyping(line, {});
    input_.record(line);
    ++acting_;
    const int handOffs = dialog.editorHandOffs();
    DialogActions actions(*driver_, DialogActions::TextEntry::keystrokes);
    std::wstring error;
    if (!actions.apply(dialog, ScriptLine{line, false, 0}, error))
        driver_->log(L"dialog " + std::to_wstring(dialog.resourceId()) + L": " + line + L": " + error);
    if (dialog.editorHandOffs() != handOffs)
        input_.record(L"[resume]");
    --acting_;
    if (!modal)
        input_.record(L"[end]");
}

void Desktop::recordMenuChoice(const std::wstring& path)
{
    if (acting_ > 0)
        input_.amendLast(L" -> " + path);
    else
        input_.record(L"[menu] " + path);
}

void Desktop::dropClosedDialogs()
{
    const auto open = Dialog::openDialogs();
    const auto panels = DockPanel::all();
    // A dock panel's dialog shows in its panel, not in a window of its own.
    const auto inPanel = [&](const Dialog* d) {
        return std::any_of(panels.begin(), panels.end(), [&](const DockPanel* p) { return p->dialog() == d; });
    };
    for (auto it = dialogs_.begin(); it != dialogs_.end();) {
        if (std::find(open.begin(), open.end(), it->first) == open.end() || inPanel(it->first))
            it = dialogs_.erase(it);
        else
            ++it;
    }
}

void Desktop::sync()
{
    if (!window_)
        return;
    // What the model prints as the window shows it (a side panel drawn
    // anew builds its tree and says what it cleaned up) goes on lines of its
    // own beside the prompt, which stays the prompt.
    CommandLine::instance().runBesidePrompt([this] {
        dropClosedDialogs();
        for (auto& [dialog, w] : dialogs_)
            w->refresh();
        window_->sync();
    });
    window_->commandLine().sync();
}

std::vector<QWidget*> Desktop::dialogWindows() const
{
    std::vector<QWidget*> out;
    for (const auto& [dialog, w] : dialogs_)
        out.push_back(w.get());
    return out;
}

} // namespace cad
