#pragma once

#include "host/CadApi.h"

namespace cad {

// Ctrl+C (SIGINT), SIGTERM and SIGHUP in a session a person works in: they
// no longer end the process at once. They are noted, and whoever waits for
// the person's input wakes up (descriptor()) and acts on them: Ctrl+C
// cancels, SIGTERM and SIGHUP end the session once what is unsaved has gone
// to the automatic-save files.
//
// A terminal that closes hangs up twice (the kernel, then the shell passing
// it on to its job, milliseconds apart), so a further SIGTERM or SIGHUP
// never cuts the keeping of the changes short: it only bounds how long the
// process may still take (patienceSeconds(), from that further signal on),
// after which it ends as the first signal would have. Only Ctrl+C twice
// while the changes are being kept (a person at a live terminal who gives
// them up) ends it at once.
class CAD_API SessionSignals {
public:
    static void install();
    // Ctrl+C ends the session as SIGTERM does, keeping what is unsaved: in
    // the window, where it comes from the terminal that started it and
    // there is no prompt of that terminal for it to cancel.
    static void setInterruptEnds(bool ends);
    // Readable while a signal is noted and not yet taken; -1 before install().
    static int descriptor();
    // Whether Ctrl+C came since it was last taken; takes it.
    static bool takeInterrupt();
    // Whether the terminal's size changed or the process came back after it
    // was stopped (Ctrl+Z), since it was last taken; takes it. The line
    // editor sets the terminal up again then.
    static bool takeTerminalChange();
    // Everything noted since it was last taken, taken at once. The wake-up
    // pipe is emptied before the notes are read, so a signal that comes
    // while they are taken leaves it readable: whoever then waits on
    // descriptor() wakes for it (taking each note on its own could empty
    // the pipe of a signal whose note was looked at just before).
    struct Noted {
        int ending = 0;
        bool interrupted = false;
        bool terminalChanged = false;
    };
    static Noted takeNoted();
    // SIGTERM or SIGHUP came (or Ctrl+C, where it ends the session): the
    // session is to end; the signal, 0 when none came.
    static int endingSignal();
    // The terminal at fd went away (closed, dropped; its input ends with
    // it, often before any SIGHUP comes, which only a session leader gets
    // from the kernel): noted as SIGHUP, when no ending signal came before.
    // Whether it went away.
    static bool noteHangUp(int fd);
    // The session has begun keeping what is unsaved (a signal came, or the
    // save question can get no answer); Ctrl+C twice from now on ends the
    // process at once.
    static void beginKeeping();
    // How long a further SIGTERM or SIGHUP leaves the process (20 s; tests
    // shorten it).
    static unsigned patienceSeconds();
    static void setPatienceSeconds(unsigned seconds);
    // Ends the process as the ending signal would have (its status shows
    // the signal); returns when none came.
    static void endAsSignalled();

    // What keeps the session's unsaved work and ends it, for a signal that
    // comes while the host computes or reads instead of waiting at a prompt.
    using EndingHandler = void (*)();
    static void setEndingHandler(EndingHandler handler);
    // Long work (reading a drawing, a command stepping through many
    // objects) calls this between its steps: when SIGTERM or SIGHUP came
    // and nothing keeps the work yet, the handler runs now, since the next
    // prompt may be far off or never come. The drawings are whole between
    // steps.
    static void checkpoint();
};

} // namespace cad
