/*
 * Answers the host's dialogs, boxes, pickers and popup menus from the run's script while it has
 * lines, and from the person at the window after that. A box, picker or menu asks personAnswers
 * whether to put up a Qt window or leave the answer to ScriptedDriver. A Qt window's exec runs its
 * own event loop, so endedBySignal is looked at again before its result counts; the person's
 * answer then goes into the record kept by DesktopInput. Modal dialogs of the model work
 * differently: runModal pumps the desktop's events round by round until the dialog has ended.
 */
#include "host/desktop/DesktopDriver.h"

#include "host/desktop/ApplicationBars.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/QtMenu.h"
#include "host/desktop/QtText.h"
#include "host/ui/ColorPalette.h"
#include "host/ui/ColorRef.h"
#include "host/ui/Dialog.h"
#include "host/ui/FileDialog.h"
#include "host/ui/Menu.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ScriptSyntax.h"
#include "host/platform/Refusals.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace cad {

namespace {

std::wstring nameOf(const Dialog& dialog)
{
    return L"dialog " + std::to_wstring(dialog.resourceId()) + L" (" + dialog.className() + L") \"" +
           dialog.caption() + L"\"";
}

// The buttons of the host's message boxes, in Chinese as everything else.
const wchar_t* buttonText(int answer)
{
    // The ampersand marks the letter that Qt makes the button's shortcut. An answer without a case
    // here gets an empty label.
    switch (answer) {
    case Dialog::kOk: return L"确定";
    case Dialog::kCancel: return L"取消";
    case Dialog::kAbort: return L"中止(&A)";
    case Dialog::kRetry: return L"重试(&R)";
    case Dialog::kIgnore: return L"忽略(&I)";
    case Dialog::kYes: return L"是(&Y)";
    case Dialog::kNo: return L"否(&N)";
    default: return L"";
    }
}

QMessageBox::Icon iconOf(unsigned type)
{
    // The mask keeps only bits 4 to 7, so a type of 0x24 is compared as 0x20 and the bits that ask
    // for buttons cannot spoil the match.
    switch (type & 0xF0) {
    case MessageBox::iconError: return QMessageBox::Critical;
    case MessageBox::iconQuestion: return QMessageBox::Question;
    case MessageBox::iconWarning: return QMessageBox::Warning;
    case MessageBox::iconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// "Drawings (*.dwg *.dxf)" lines for Qt's file dialog.
QStringList nameFilters(const FileDialog& dialog)
{
    QStringList filters;
    for (const auto& f : dialog.filters()) {
        QString patterns;
        // Joined with single spaces, because Qt splits the bracketed part of a filter at them.
        for (const auto& p : f.patterns)
            patterns += (patterns.isEmpty() ? QString() : QStringLiteral(" ")) + qtText(p);
        filters << qtText(f.description) + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return filters;
}

// The window closes when the person closes it, or, in a run nobody
// watches (a screenshot's), once the script has ended.
std::wstring whyNobodyAnswers() { return Refusals::isWatched() ? L"the window closed" : L"the script ended"; }

} // namespace

// The desktop keeps a plain pointer to this driver and the driver a reference to the desktop, so
// the desktop must outlive the driver, whose destructor takes the pointer back.
DesktopDriver::DesktopDriver(Desktop& desktop) : desktop_(desktop) { desktop_.setDriver(this); }

DesktopDriver::~DesktopDriver() { desktop_.setDriver(nullptr); }

int DesktopDriver::takeEvents() { return desktop_.scriptHasLines() ? ScriptedDriver::takeEvents() : 0; }

std::optional<ScriptLine> DesktopDriver::peekLine()
{
    if (desktop_.scriptHasLines())
        return ScriptedDriver::peekLine();
    // The queue is tested first, so a line already waiting is handed out before endOfScript can
    // end the run. When endOfScript does end it, the queue is still empty and the peek below gives
    // no line.
    while (desktop_.input().isEmpty() && !desktop_.endOfScript())
        desktop_.waitOnce();
    return desktop_.input().peek();
}

std::optional<ScriptLine> DesktopDriver::nextLine()
{
    // peekLine does the waiting and returns a copy. What follows only removes that line from the
    // source it came from, so both must agree on whether the script or the person is being read.
    auto line = peekLine();
    if (line && !desktop_.scriptHasLines())
        desktop_.input().next();
    else if (line)
        ScriptedDriver::nextLine();
    return line;
}

bool DesktopDriver::personAnswers()
{
    // Not a pure query: once the script has no lines, endOfScript may write the screenshot and
    // close the desktop. That is why isClosed is asked last, and why the order of the three tests
    // matters.
    return !desktop_.scriptHasLines() && !desktop_.endOfScript() && !desktop_.isClosed();
}

// Each pass of the loop decides afresh who acts on the dialog: a signal, the script, nobody or the
// person. All the ways out leave only the loop, so the result is logged and modalEnded removes the
// window in every case.
void DesktopDriver::runModal(Dialog& dialog)
{
    desktop_.showDialog(dialog, true);
    log(nameOf(dialog) + L" shown");
    while (!dialog.isEnded()) {
        // The run is ending: nobody answers, and nothing is confirmed.
        if (desktop_.endedBySignal()) {
            pressCancel(dialog);
            break;
        }
        passOverUnasked();
        if (desktop_.scriptHasLines()) {
            const auto line = peekLine();
            const auto b = ScriptSyntax::bracket(*line);
            // The line has only been peeked at. If it does not open a block for this dialog it
            // stays unread for whoever asks next, and the dialog gets its default button.
            if (!b || b->tag != L"dialog" || !blockMatches(b->argument, dialog)) {
                pressDefault(dialog);
                break;
            }
            // Consumes the block's opening line, so that runBlock starts with the lines inside it.
            // The block may leave the dialog open, hence another pass instead of a break.
            nextLine();
            runBlock(dialog);
            desktop_.sync();
            continue;
        }
        if (!personAnswers()) {
            cancelUnanswered(dialog, whyNobodyAnswers());
            break;
        }
        // One round only: the events may end the dialog, close the window or bring a signal, and
        // the tests above must see that before waiting again.
        desktop_.waitOnce();
    }
    log(nameOf(dialog) + L" closed with " + std::to_wstring(dialog.result()));
    desktop_.modalEnded(dialog);
}

void DesktopDriver::dialogCreated(Dialog& dialog)
{
    ScriptedDriver::dialogCreated(dialog);
    desktop_.showDialog(dialog, false);
}

void DesktopDriver::dialogRaised(Dialog& dialog)
{
    ScriptedDriver::dialogRaised(dialog);
    desktop_.dialogRaised(dialog);
}

int DesktopDriver::messageBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                               const std::wstring& kind)
{
    // Cleared for every box, so the flag speaks of the latest one and not of an earlier one that a
    // signal cut off.
    lastBoxUnanswered_ = false;
    // Taken before personAnswers is called, since that call may itself close the desktop. A window
    // closed earlier leaves the box unanswered, while a run that ends inside the call below goes
    // to the scripted driver.
    const bool closed = desktop_.isClosed() && !desktop_.scriptHasLines();
    if (!desktop_.endedBySignal() && !closed && !personAnswers())
        return ScriptedDriver::messageBox(text, caption, type, kind);
    logBox(text, caption, type, kind);
    if (desktop_.endedBySignal())
        return unansweredAtSignal(type);
    if (closed)
        return unanswered(type, whyNobodyAnswers());
    QMessageBox box(iconOf(type), qtText(caption.empty() ? std::wstring(L"cadhost") : caption), qtText(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // A box's text is never markup: it names files, drawings and other users.
    box.setTextFormat(Qt::PlainText);
    std::map<QAbstractButton*, int> answers;
    // Serves twice: as the button that Enter presses, and as the answer when the clicked button is
    // not found in the map.
    const int fallback = MessageBox::defaultButton(type);
    for (int answer : MessageBox::buttons(type)) {
        // The role matters for Escape. A box with Yes and No has no Cancel to set as escape
        // button, but Qt then takes the only button with RejectRole, which is No.
        const auto role = answer == Dialog::kCancel || answer == Dialog::kNo ? QMessageBox::RejectRole
                                                                            : QMessageBox::AcceptRole;
        QPushButton* button = box.addButton(qtText(buttonText(answer)), role);
        answers[button] = answer;
        if (answer == fallback)
            box.setDefaultButton(button);
        if (answer == Dialog::kCancel)
            box.setEscapeButton(button);
    }
    box.exec();
    // A signal can end exec without a click, so this comes before clickedButton is read and before
    // anything is recorded.
    if (desktop_.endedBySignal())
        return unansweredAtSignal(type);
    const auto it = answers.find(box.clickedButton());
    const int chosen = it != answers.end() ? it->second : fallback;
    log(L"message box answered: " + MessageBox::buttonName(chosen));
    // A box of a kind is answered by name, as a script must answer it.
    desktop_.input().record(L"[message" + (kind.empty() ? L"" : L" " + kind) + L"] press " +
                            MessageBox::buttonName(chosen));
    return chosen;
}

int DesktopDriver::unansweredAtSignal(unsigned type)
{
    lastBoxUnanswered_ = true;
    const int cancelled = MessageBox::cancelButton(type);
    // Logged but not recorded, since the record holds what the person did and nobody pressed this
    // button.
    log(L"message box unanswered: " + MessageBox::buttonName(cancelled));
    return cancelled;
}

std::optional<std::vector<std::wstring>> DesktopDriver::fileDialog(const FileDialog& dialog)
{
    if (!personAnswers())
        return ScriptedDriver::fileDialog(dialog);
    log(L"file dialog \"" + dialog.title() + L"\"");
    QFileDialog picker(QApplication::activeWindow(), qtText(dialog.title()), qtText(dialog.initialFolder()));
    // Qt's own dialog, the same everywhere; the model asks before it
    // replaces a file.
    picker.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    picker.setNameFilters(nameFilters(dialog));
    picker.setDefaultSuffix(qtText(dialog.defaultExtension()));
    if (!dialog.initialName().empty())
        picker.selectFile(qtText(dialog.initialName()));
    // Saving accepts a name that does not exist yet; both ways of opening demand existing files,
    // and just openMultiple lets several be picked.
    const bool save = dialog.mode() == FileDialog::Mode::save;
    picker.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    picker.setFileMode(save ? QFileDialog::AnyFile
                            : dialog.mode() == FileDialog::Mode::openMultiple ? QFileDialog::ExistingFiles
                                                                               : QFileDialog::ExistingFile);
    const bool accepted = picker.exec() == QDialog::Accepted;
    // The caller gets the same empty result as for a cancel, but no "[file] *cancel*" line is
    // recorded, because the person did not choose it.
    if (desktop_.endedBySignal()) {
        log(L"file dialog unanswered: cancelled");
        return std::nullopt;
    }
    if (!accepted || picker.selectedFiles().isEmpty()) {
        log(L"file dialog cancelled");
        desktop_.input().record(L"[file] *cancel*");
        return std::nullopt;
    }
    std::vector<std::wstring> paths;
    // All paths go into one line, parted by bars: /d/a.dwg and /d/b.dwg are recorded as "[file]
    // /d/a.dwg|/d/b.dwg".
    std::wstring joined;
    for (const QString& f : picker.selectedFiles()) {
        paths.push_back(hostText(f));
        joined += (joined.empty() ? L"" : L"|") + paths.back();
    }
    log(L"file dialog answered: " + joined);
    desktop_.input().record(L"[file] " + joined);
    return paths;
}

std::optional<std::wstring> DesktopDriver::folderDialog(const std::wstring& title, const std::wstring& initial)
{
    if (!personAnswers())
        return ScriptedDriver::folderDialog(title, initial);
    log(L"folder dialog \"" + title + L"\"");
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), qtText(title),
                                                             qtText(initial), QFileDialog::DontUseNativeDialog);
    if (desktop_.endedBySignal()) {
        log(L"folder dialog unanswered: cancelled");
        return std::nullopt;
    }
    // An empty name is how Qt reports a cancelled folder dialog. Both outcomes are recorded here,
    // before the cancel returns.
    desktop_.input().record(L"[folder] " + (folder.isEmpty() ? std::wstring(L"*cancel*") : hostText(folder)));
    if (folder.isEmpty())
        return std::nullopt;
    return hostText(folder);
}

std::optional<int> DesktopDriver::colorDialog(int current, bool allowByLayer)
{
    if (!personAnswers())
        return ScriptedDriver::colorDialog(current, allowByLayer);
    log(L"colour dialog, current " + std::to_wstring(current));
    // The host counts in colour indexes and Qt in RGB, so the current index is turned into a
    // colour here and the choice is turned back below.
    const ColorRef ref = ColorPalette::colorOf(current);
    const QColor chosen = QColorDialog::getColor(QColor(redOf(ref), greenOf(ref), blueOf(ref)),
                                                 QApplication::activeWindow(), QStringLiteral("选择颜色"),
                                                 QColorDialog::DontUseNativeDialog);
    if (desktop_.endedBySignal()) {
        log(L"colour dialog unanswered: cancelled");
        return std::nullopt;
    }
    // getColor returns an invalid colour when the person cancels.
    if (!chosen.isValid()) {
        desktop_.input().record(L"[color] *cancel*");
        return std::nullopt;
    }
    // The index whose colour is nearest to the one chosen.
    const int index = ColorPalette::indexOf(rgb(chosen.red(), chosen.green(), chosen.blue()));
    desktop_.input().record(L"[color] " + std::to_wstring(index));
    return index;
}

std::optional<std::wstring> DesktopDriver::askMenu(const Menu& menu)
{
    if (!personAnswers())
        return ScriptedDriver::askMenu(menu);
    QMenu popup(QApplication::activeWindow());
    // Each action carries its path, the answer when it is chosen.
    fillQtMenu(popup, menu, L"", [](QAction& action, const std::wstring& path) { action.setData(qtText(path)); });
    // A menu bar's popup drops below its button; other popups open at the pointer.
    const QAction* chosen = popup.exec(ApplicationBars::belowPressedButton(desktop_.window()).value_or(QCursor::pos()));
    // A null action means the popup was dismissed, and an action without data was given no path.
    // Neither is an answer, and neither is recorded.
    if (!chosen || !chosen->data().isValid() || desktop_.endedBySignal())
        return std::nullopt;
    const std::wstring path = hostText(chosen->data().toString());
    // The choice belongs to the action that opened the menu, so it goes through the desktop and
    // not into the record as a line of its own.
    desktop_.recordMenuChoice(path);
    return path;
}

} // namespace cad
