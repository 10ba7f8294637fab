#include "host/platform/SessionSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace cad {

namespace {

static_assert(std::atomic<int>::is_always_lock_free);

// Lock-free atomics: safe in a signal handler.
std::atomic<int> interrupted{0};
std::atomic<int> ending{0};
std::atomic<int> terminalChanged{0};
int wakeRead = -1;
int wakeWrite = -1;

void noteSignal(int signal)
{
    const int savedErrno = errno;
    if (signal == SIGINT)
        interrupted.store(1);
    else if (signal == SIGCONT || signal == SIGWINCH)
        terminalChanged.store(1);
    else
        ending.store(signal);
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
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGCONT, &action, nullptr);
    ::sigaction(SIGWINCH, &action, nullptr);
    // Once noted, the next one ends the process at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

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

int SessionSignals::endingSignal() { return ending.load(); }

void SessionSignals::endAsSignalled()
{
    const int signal = ending.load();
    if (signal == 0)
        return;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace cad
