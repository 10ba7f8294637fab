/*
 * Implements the commands of the PROBE group as free functions that exercise host services and
 * report on the command line with "[probe]" messages. registerAll ties the functions to their
 * command names and receives the reactor whose count PROBESTATS prints; removeAll takes the group
 * away and drops what is left. Two variables outlive a single command: the borrowed reactor
 * pointer and the tip monitor, which is set exactly while tips are on.
 */
#include "ProbeCommands.h"

#include "ProbeEditorReactor.h"
#include "ProbeJig.h"
#include "ProbeMarker.h"
#include "ProbeMonitor.h"

#include "host/database/Database.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/EntitySelection.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/UserInput.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/CommandLineOutput.h"

#include <cwctype>
#include <memory>

namespace {

// Borrowed from the caller of registerAll and not deleted here; while it is null, stats prints 0.
ProbeEditorReactor* statsReactor = nullptr;
// Owned here, but the document's input point manager is given the raw pointer, so the monitor has
// to be removed there before it is reset.
std::unique_ptr<ProbeMonitor> monitor;

// Letters that answer the marker's keyword prompt at a key press.
bool filterLetter(cad::WindowMessage* message)
{
    if (message->message != cad::WindowMessage::character)
        return false;
    // Only the low byte of wParam is taken as the character, and upper-casing makes b and B answer
    // alike.
    const auto letter = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(message->wParam & 0xFF)));
    if (letter != L'B' && letter != L'S')
        return false;
    auto& docs = cad::DocumentManager::instance();
    // The return after the letter completes the answer, so one press of b sends "B" and Enter to
    // the keyword prompt.
    docs.sendStringToExecute(docs.curDocument(), std::wstring(1, letter) + L"\r", false, true, true);
    return true;
}

void mark()
{
    // Kept outside the loop because each pass builds a new jig, which has to start from the size
    // chosen so far.
    double size = 2.0;
    cad::registerFilterWinMsg(filterLetter);
    for (;;) {
        ProbeJig jig(size);
        jig.setDispPrompt(L"\nPlace the probe marker [Bigger/Smaller]: ");
        jig.setKeywordList(L"Bigger Smaller");
        const auto status = jig.drag();
        if (status == cad::Jig::DragStatus::keyword1 || status == cad::Jig::DragStatus::keyword2) {
            // Keywords are numbered in the order of the keyword list: Bigger takes 2.0 to 4.0,
            // Smaller takes it to 1.0. The jig of this pass then goes out of scope and deletes its
            // unplaced marker.
            size = status == cad::Jig::DragStatus::keyword1 ? size * 2 : size / 2;
            cad::print(L"\n[probe] size %.4f\n", size);
            continue;
        }
        // noChange places the marker as well, since ProbeJig::sampler returns it when the accepted
        // point equals the previous sample.
        if (status == cad::Jig::DragStatus::normal || status == cad::Jig::DragStatus::noChange) {
            const int updates = jig.updates();
            if (!jig.place().isNull())
                cad::print(L"\n[probe] marker placed after %d updates\n", updates);
        }
        break;
    }
    // Every way out of the loop is a break, so the filter is taken off again on cancel too; a
    // return inside the loop would leave it active after the command.
    cad::removeFilterWinMsg(filterLetter);
}

void pick()
{
    for (;;) {
        cad::ObjectId id;
        cad::Point3d at;
        if (cad::entSel(L"\nSelect a probe marker: ", id, at) != cad::rt::normal)
            return;
        ProbeMarker* marker = nullptr;
        // The open fails for an entity of another class, which leads to the message below and a
        // new prompt; the loop ends at the first marker or when the pick itself is not normal.
        if (cad::openObject(marker, id, cad::OpenMode::forRead) == cad::Status::ok) {
            cad::print(L"\n[probe] marker of size %.4f\n", marker->size());
            marker->close();
            return;
        }
        cad::print(L"\n[probe] that is not a probe marker\n");
    }
}

void count()
{
    cad::SelectionSet ss;
    const cad::ResBuf markers{cad::TypedValue(0, L"PROBEMARKER")};
    cad::ssGet(L"X", nullptr, nullptr, &markers, ss);
    cad::print(L"\n[probe] %d markers in the drawing", ss.length());
    // The -4 pair groups the two type tests as alternatives; without it an entity would have to
    // match both names at once.
    const cad::ResBuf markersOrCircles{cad::TypedValue(-4, L"<OR"), cad::TypedValue(0, L"PROBEMARKER"),
                                       cad::TypedValue(0, L"CIRCLE"), cad::TypedValue(-4, L"OR>")};
    cad::ssGet(L"X", nullptr, nullptr, &markersOrCircles, ss);
    cad::print(L"\n[probe] %d markers or circles\n", ss.length());
    // Unlike the two "X" searches, which scan the whole drawing, this call works on the user's
    // selection and keeps only the markers in it.
    if (cad::ssGet(nullptr, nullptr, nullptr, &markers, ss) == cad::rt::normal)
        cad::print(L"\n[probe] %d markers selected\n", ss.length());
}

void toggleTip()
{
    cad::Document* doc = cad::DocumentManager::instance().curDocument();
    if (monitor) {
        doc->inputPointManager().removePointMonitor(monitor.get());
        monitor.reset();
        cad::print(L"\n[probe] tips off\n");
    } else {
        monitor = std::make_unique<ProbeMonitor>();
        doc->inputPointManager().addPointMonitor(monitor.get());
        cad::print(L"\n[probe] tips on\n");
    }
}

void duplicate()
{
    // The global name is new, but the local name PMK already belongs to PROBEMARK, so the clash
    // lies in the local name alone.
    const cad::Status s = cad::CommandStack::instance().addCommand(L"PROBE2", L"PROBEOTHER", L"PMK", 0, [] {});
    cad::print(L"\n[probe] duplicate local name refused with %d\n", static_cast<int>(s));
}

void lockTest()
{
    auto& docs = cad::DocumentManager::instance();
    // ProbeDocReactor compares this command name and vetoes the lock change; the unlock below runs
    // only if the lock was granted after all.
    const cad::Status s = docs.lockDocument(docs.curDocument(), cad::DocLockMode::write, L"PROBEVETOED");
    cad::print(L"\n[probe] lock answered %d\n", static_cast<int>(s));
    if (s == cad::Status::ok)
        docs.unlockDocument(docs.curDocument());
}

void input()
{
    double size = 0;
    cad::initGet(cad::initget::noNull | cad::initget::noZero | cad::initget::noNegative);
    if (cad::getReal(L"\nProbe size: ", size) != cad::rt::normal)
        return;
    // Holds the default before the prompt, and only cancel leaves early, so other results go on to
    // print whatever keep then contains.
    std::wstring keep = L"Yes";
    cad::initGet(0, L"Yes No");
    const int rc = cad::getKword(L"\nKeep it? [Yes/No] <Yes>: ", keep);
    if (rc == cad::rt::cancel)
        return;
    cad::print(L"\n[probe] size %.4f, keep %s\n", size, keep.c_str());
}

void stats() { cad::print(L"\n[probe] %d commands ended\n", statsReactor ? statsReactor->ended() : 0); }

void boundary()
{
    // The pause token hands the prompt to the user in the middle of the scripted command; the
    // newest entity is then taken as its result.
    const int rc = cad::CommandProcessor::instance().command({L"-boundary", cad::CommandToken::pause(), L""});
    const cad::ObjectId last = cad::entLast();
    cad::Entity* entity = nullptr;
    if (rc == cad::rt::normal && cad::openObject(entity, last, cad::OpenMode::forRead) == cad::Status::ok) {
        cad::print(L"\n[probe] boundary is a %s\n", entity->isA()->name().c_str());
        entity->close();
    }
}

void send()
{
    auto& docs = cad::DocumentManager::instance();
    // The space after the name acts as Enter, so the queued text runs PROBESTATS without further
    // input.
    docs.sendStringToExecute(docs.curDocument(), L"PROBESTATS ", false, true, true);
    cad::print(L"\n[probe] sent\n");
}

} // namespace

void ProbeCommands::registerAll(ProbeEditorReactor* reactor)
{
    statsReactor = reactor;
    auto& stack = cad::CommandStack::instance();
    stack.addCommand(L"PROBE", L"PROBEMARK", L"PMK", cad::cmdflag::modal, mark);
    stack.addCommand(L"PROBE", L"PROBEPICK", L"PPK", cad::cmdflag::modal, pick);
    // usePickSet lets the last search in count use entities selected before the command started.
    stack.addCommand(L"PROBE", L"PROBECOUNT", L"PCT", cad::cmdflag::usePickSet, count);
    stack.addCommand(L"PROBE", L"PROBETIP", L"PTP", cad::cmdflag::modal, toggleTip);
    stack.addCommand(L"PROBE", L"PROBEDUP", L"PROBEDUP", cad::cmdflag::modal, duplicate);
    stack.addCommand(L"PROBE", L"PROBELOCK", L"PROBELOCK", cad::cmdflag::session, lockTest);
    stack.addCommand(L"PROBE", L"PROBEINPUT", L"PIN", cad::cmdflag::modal, input);
    stack.addCommand(L"PROBE", L"PROBESTATS", L"PROBESTATS", cad::cmdflag::modal, stats);
    stack.addCommand(L"PROBE", L"PROBEBOUNDARY", L"PBD", cad::cmdflag::modal, boundary);
    stack.addCommand(L"PROBE", L"PROBESEND", L"PROBESEND", cad::cmdflag::modal, send);
}

void ProbeCommands::removeAll()
{
    // The commands go first, so that none of them can reach the monitor or the reactor while these
    // are dropped. Without a current document the monitor is only freed.
    cad::CommandStack::instance().removeGroup(L"PROBE");
    if (monitor)
        if (cad::Document* doc = cad::DocumentManager::instance().curDocument())
            doc->inputPointManager().removePointMonitor(monitor.get());
    monitor.reset();
    statsReactor = nullptr;
}
