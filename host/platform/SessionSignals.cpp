#include "host/platform/SessionSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace cad {

namespace {

static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<unsigned>::is_always_lock_free);

constexpr unsigned kPatienceSeconds = 20;

// Lock-free atomics: safe in a signal handler.
std::atomic<int> interrupted{0};
std::atomic<int> interruptEnds{0};
std::atomic<int> ending{0};
std::atomic<int> terminalChanged{0};
std::atomic<int> keepingChanges{0};
// Ctrl+C since the keeping began.
std::atomic<int> interruptsWhileKeeping{0};
std::atomic<int> deadlineSet{0};
std::atomic<unsigned> patience{kPatienceSeconds};
int wakeRead = -1;
int wakeWrite = -1;
SessionSignals::EndingHandler endingHandler = nullptr;

// Ends the process with the signal's own default action (from a handler
// too: a signal blocked there is delivered as the handler returns).
void endWith(int signal)
{
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void noteEnding(int signal)
{
    int none = 0;
    if (ending.compare_exchange_strong(none, signal))
        return;
    // A further one: the changes are still to be kept, in bounded time.
    if (deadlineSet.exchange(1) == 0)
        ::alarm(patience.load());
}

void noteSignal(int signal)
{
    const int savedErrno = errno;
    if (signal == SIGINT) {
        interrupted.store(1);
        if (keepingChanges.load() && interruptsWhileKeeping.fetch_add(1) >= 1)
            endWith(SIGINT);
        if (interruptEnds.load())
            noteEnding(SIGINT);
    } else if (signal == SIGCONT || signal == SIGWINCH) {
        terminalChanged.store(1);
    } else if (signal == SIGALRM) {
        endWith(ending.load());
    } else {
        noteEnding(signal);
    }
    const char byte = 1;
    // A full pipe already wakes whoever waits.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    errno = savedErrno;
}

void drainWakeUps()
{
    char bytes[64];
    while (::read(wakeRead, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void SessionSignals::install()
{
    if (wakeRead >= 0)
        return;
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    wakeRead = fds[0];
    wakeWrite = fds[1];
    struct sigaction action {};
    action.sa_handler = noteSignal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGCONT, SIGWINCH, SIGTERM, SIGHUP, SIGALRM})
        ::sigaction(signal, &action, nullptr);
}

void SessionSignals::setInterruptEnds(bool ends) { interruptEnds.store(ends ? 1 : 0); }

int SessionSignals::descriptor() { return wakeRead; }

bool SessionSignals::takeInterrupt()
{
    if (wakeRead < 0)
        return false;
    drainWakeUps();
    return interrupted.exchange(0) != 0;
}

bool SessionSignals::takeTerminalChange()
{
    if (wakeRead < 0)
        return false;
    drainWakeUps();
    return terminalChanged.exchange(0) != 0;
}

SessionSignals::Noted SessionSignals::takeNoted()
{
    if (wakeRead < 0)
        return {};
    drainWakeUps();
    return {ending.load(), interrupted.exchange(0) != 0, terminalChanged.exchange(0) != 0};
}

int SessionSignals::endingSignal() { return ending.load(); }

bool SessionSignals::noteHangUp(int fd)
{
    // A terminal hung up answers its settings with EIO; one whose input
    // merely ended (Ctrl+D) still answers them.
    termios settings {};
    if (::tcgetattr(fd, &settings) == 0 || errno != EIO)
        return false;
    int none = 0;
    ending.compare_exchange_strong(none, SIGHUP);
    return true;
}

void SessionSignals::beginKeeping()
{
    interruptsWhileKeeping.store(0);
    keepingChanges.store(1);
}

unsigned SessionSignals::patienceSeconds() { return patience.load(); }

void SessionSignals::setPatienceSeconds(unsigned seconds) { patience.store(seconds); }

void SessionSignals::endAsSignalled()
{
    const int signal = ending.load();
    if (signal != 0)
        endWith(signal);
}

void SessionSignals::setEndingHandler(EndingHandler handler) { endingHandler = handler; }

void SessionSignals::checkpoint()
{
    if (ending.load() != 0 && keepingChanges.load() == 0 && endingHandler)
        endingHandler();
}

} // namespace cad
