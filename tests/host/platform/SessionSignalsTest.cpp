// The session's signals once the changes are being kept: in a process of
// its own each, since the handlers are the process's.
#include "host/platform/SessionSignals.h"

#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

using namespace cad;

namespace {

// One child's outcome. The two numbers exclude each other: a child killed by a signal keeps
// exitCode at -1, and one that exits leaves signal at 0. The defaults, 0 and -1, also come back
// when no pipe could be made, and they match neither kind of expected ending.
struct Ended {
    int signal = 0;      // 0: the process exited
    int exitCode = -1;
    std::string reached; // the marks it wrote before it ended
};

// Runs the steps in a child process with the session's signals installed;
// mark(c) tells the parent the child got that far. A child left waiting
// ends itself after a minute, so a wait without bound cannot hang the suite.
Ended inChild(const std::function<void(const std::function<void(char)>& mark)>& steps)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    // Each run forks because a signal's ending takes the whole process with it; the parent
    // survives to read the marks and the status.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Installed after the fork and in the child's branch, so the test program's own signal
        // handling stays as it was.
        SessionSignals::install();
        // One unbuffered byte per mark: it is in the pipe as soon as write returns, so it outlives
        // a child killed at the very next statement.
        steps([&](char c) { [[maybe_unused]] const ssize_t n = ::write(fds[1], &c, 1); });
        ::sleep(60);
        ::_exit(0);
    }
    ::close(fds[1]);
    Ended ended;
    char c = 0;
    // Reads until end of file, which comes when the child's end closes at its death. The parent's
    // copy of the write end had to be closed first, or this loop would wait for itself.
    while (::read(fds[0], &c, 1) == 1)
        ended.reached += c;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The status holds a signal number or an exit code, so each is read only after the macro that
    // says which kind of ending it was.
    ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

// One scripted run: the steps executed in the child, the signal that must end it and the exact
// marks written by then. A mark missing from `reached` is as telling as one present, as it shows
// where the process stopped.
struct SignalCase {
    const char* what;
    std::function<void(const std::function<void(char)>&)> steps;
    int endedBy; // 0: the process exited with 0
    std::string reached;
};

void expectEnd(const SignalCase& c)
{
    SCOPED_TRACE(c.what);
    const Ended ended = inChild(c.steps);
    EXPECT_EQ(ended.signal, c.endedBy);
    EXPECT_EQ(ended.reached, c.reached);
    // A child killed by a signal has no exit code, so the code is compared just for the cases that
    // expect a normal exit.
    if (c.endedBy == 0) {
        EXPECT_EQ(ended.exitCode, 0);
    }
}

} // namespace

TEST(SessionSignalsTest, OnceTheChangesAreBeingKeptFurtherSignalsWaitForThem)
{
    // raise() returns after the handler has run, so each signal has been handled before the next
    // statement and the order of the steps is exact.
    const SignalCase cases[] = {
        {"hang-ups and SIGTERM while keeping: the process ends as the first signal, once asked",
         [](const auto& mark) {
             ::raise(SIGHUP);
             // From here the first SIGHUP is settled as the ending. The SIGHUP and SIGTERM that
             // follow must leave the process alive long enough to write 'k', and the end must be
             // by SIGHUP, not by the later SIGTERM.
             SessionSignals::beginKeeping();
             ::raise(SIGHUP);
             ::raise(SIGTERM);
             mark('k');
             SessionSignals::endAsSignalled();
         },
         SIGHUP, "k"},
        {"a second hang-up before the keeping began (the kernel's and the shell's)",
         [](const auto& mark) {
             ::raise(SIGHUP);
             ::raise(SIGHUP);
             // Both hang-ups came before this call, so the second must not end the process: 'k'
             // proves it is still there to keep the work.
             SessionSignals::beginKeeping();
             mark('k');
             SessionSignals::endAsSignalled();
         },
         SIGHUP, "k"},
        {"a further signal bounds the wait: the process ends as the first signal would have",
         [](const auto& mark) {
             // One second in place of the usual patience. After 'w' the steps return and the child
             // sits in inChild's sleep of 60 seconds; without the bound it would exit with 0 there
             // instead of ending by SIGTERM.
             SessionSignals::setPatienceSeconds(1);
             ::raise(SIGTERM);
             SessionSignals::beginKeeping();
             ::raise(SIGHUP);
             mark('w');
         },
         SIGTERM, "w"},
        {"one signal alone sets no bound",
         [](const auto& mark) {
             // The sleep of 2 seconds below outlasts this patience of 1, so a bound started by the
             // first signal alone would end the child before 'k'.
             SessionSignals::setPatienceSeconds(1);
             ::raise(SIGHUP);
             SessionSignals::beginKeeping();
             ::sleep(2);
             mark('k');
             ::_exit(0);
         },
         0, "k"},
        {"Ctrl+C twice while keeping gives the keeping up",
         [](const auto& mark) {
             ::raise(SIGHUP);
             SessionSignals::beginKeeping();
             ::raise(SIGINT);
             // The first Ctrl+C leaves the keeping running, so '1' is written. The second ends the
             // process inside raise, so '2' is not, and the ending is SIGINT although SIGHUP came
             // first.
             mark('1');
             ::raise(SIGINT);
             mark('2');
         },
         SIGINT, "1"},
        {"Ctrl+C twice before any keeping only cancels",
         [](const auto& mark) {
             ::raise(SIGINT);
             ::raise(SIGINT);
             // Still running after two interrupts; the exit code then tells whether the interrupt
             // was noted, 0 if takeInterrupt reports it and 1 if not.
             mark('c');
             ::_exit(SessionSignals::takeInterrupt() ? 0 : 1);
         },
         0, "c"},
    };
    for (const SignalCase& c : cases)
        expectEnd(c);
}

namespace {

// What keeps the work marks 'k', then the process ends as the signal would
// have.
void keepThenEnd(const std::function<void(char)>& mark)
{
    // Static because the handler below captures nothing and runs after this function has returned.
    // Each case has a process of its own, so one case's mark does not reach another.
    static std::function<void(char)> keep;
    keep = mark;
    SessionSignals::setEndingHandler([] {
        // The order matters: keeping is announced before the work, so further signals wait for it,
        // and the process ends by the signal after 'k' is written.
        SessionSignals::beginKeeping();
        keep('k');
        SessionSignals::endAsSignalled();
    });
}

} // namespace

TEST(SessionSignalsTest, ASignalDuringLongWorkIsTakenAtItsNextStep)
{
    const SignalCase cases[] = {
        {"SIGTERM between two steps: the work is kept there and the process ends with the signal",
         [](const auto& mark) {
             keepThenEnd(mark);
             // With no signal noted a checkpoint just returns, as '1' shows.
             SessionSignals::checkpoint();
             mark('1');
             ::raise(SIGTERM);
             mark('2');
             // The raise above only noted the signal, so '2' still came. The handler runs here,
             // writes 'k' and ends the process, which gives "12k" with no '3'.
             SessionSignals::checkpoint();
             mark('3');
         },
         SIGTERM, "12k"},
        {"SIGTERM before a file is read through: the work is kept before its next piece is read",
         [](const auto& mark) {
             keepThenEnd(mark);
             // The running test program itself, a file that is sure to exist and has bytes to
             // read.
             InputFile program("/proc/self/exe");
             std::string bytes;
             ::raise(SIGTERM);
             mark('1');
             // The largest limit possible, so the file's size cannot be the reason for stopping.
             // The signal is already noted, and reading must run the ending handler before it can
             // return to '2'.
             program.readAll(bytes, std::numeric_limits<std::uint64_t>::max());
             mark('2');
         },
         SIGTERM, "1k"},
        {"SIGTERM while a long text is decoded: the work is kept before its next piece is decoded",
         [](const auto& mark) {
             keepThenEnd(mark);
             // 9 << 20 is 9437184 bytes, enough for decodeText to work in several pieces and so to
             // meet a step; the case of 1000 bytes below does not.
             const std::string text(std::size_t{9} << 20, 'a');
             ::raise(SIGTERM);
             mark('1');
             decodeText(text);
             mark('2');
         },
         SIGTERM, "1k"},
        {"a text decoded in one piece: the signal waits for the next step",
         [](const auto& mark) {
             keepThenEnd(mark);
             ::raise(SIGTERM);
             decodeText(std::string(1000, 'a'));
             mark('1');
             // Decoding the short text passed no step, so '1' was written with the signal still
             // pending. This checkpoint takes it.
             SessionSignals::checkpoint();
             mark('2');
         },
         SIGTERM, "1k"},
        {"steps while the work is being kept already go on",
         [](const auto& mark) {
             // A handler that would exit with 2. The expected exit code 0 proves that the
             // checkpoint does not call it once keeping has begun.
             SessionSignals::setEndingHandler([] { ::_exit(2); });
             ::raise(SIGHUP);
             SessionSignals::beginKeeping();
             SessionSignals::checkpoint();
             mark('w');
             ::_exit(0);
         },
         0, "w"},
        {"no one to keep the work: steps go on to the prompt",
         [](const auto& mark) {
             ::raise(SIGTERM);
             // No ending handler was set in this child, so the checkpoint leaves the noted SIGTERM
             // alone and returns.
             SessionSignals::checkpoint();
             mark('p');
             ::_exit(0);
         },
         0, "p"},
    };
    for (const SignalCase& c : cases)
        expectEnd(c);
}

namespace {

// Tells whether a wait on the session's descriptor would return at once; the timeout of 0 makes
// poll look without waiting.
bool wakes()
{
    pollfd wake{SessionSignals::descriptor(), POLLIN, 0};
    return ::poll(&wake, 1, 0) == 1;
}

} // namespace

// The line editor takes the notes, then waits on the descriptor: what was
// taken no longer wakes it, what comes after does, and the ending, which
// no prompt may forget, stays noted.
TEST(SessionSignalsTest, NotesAreTakenTogetherAndWhatComesLaterStillWakes)
{
    expectEnd({"Ctrl+C, a resize and SIGTERM taken at once",
               [](const auto& mark) {
                   ::raise(SIGINT);
                   ::raise(SIGWINCH);
                   ::raise(SIGTERM);
                   // One call hands over all three notes. 't' also needs the descriptor to be
                   // quiet afterwards, or the line editor would wake again for what it already
                   // has.
                   const SessionSignals::Noted noted = SessionSignals::takeNoted();
                   if (noted.ending == SIGTERM && noted.interrupted && noted.terminalChanged && !wakes())
                       mark('t');
                   // A second take finds the interrupt and the resize gone but SIGTERM still
                   // there, which gives 's'.
                   const SessionSignals::Noted again = SessionSignals::takeNoted();
                   if (again.ending == SIGTERM && !again.interrupted && !again.terminalChanged)
                       mark('s');
                   ::raise(SIGINT);
                   if (wakes())
                       mark('w');
                   ::_exit(0);
               },
               0, "tsw"});
}
