#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// What a run was asked to do and did not do: a script line that was refused,
// a file that a question kept, a save or an export that wrote nothing. The
// host and the modules report each here; it is said on standard error and
// counted, and a run that no person watches ends with status 1 when any
// counted (HostSession). A script line marked "[refused] LINE"
// (docs/scripts.md) expects refusals: what is refused while it is the last
// line taken is said as expected and not counted, and a marked line that
// nothing refused counts itself.
class CAD_API Refusals {
public:
    // Who says it: the host ("cadhost: TEXT") or the dialog driver ("ui:
    // error: TEXT", the form of its log).
    enum class Voice { host, dialogs };

    // Says it and counts it; true when it counts against the run, false when
    // the script expected it or a person watches. A person sees the command
    // line and the dialogs, so the host's voice is silent then; the dialog
    // driver's log is written all the same.
    static bool report(const std::wstring& text, Voice voice = Voice::host);
    // The refusals that count against the run so far.
    static int count();
    // Whether a refusal now would count (no person watches, and the line
    // being answered does not expect one).
    static bool wouldCount();

    // A person watches the run (the terminal, the window): nothing counts.
    static void setWatched(bool watched);
    static bool isWatched();

    // A line of the script was taken (its number), marked as expecting
    // refusals or not; 0 once the run is done with the script (what the
    // last line expected holds until then, for what the end of the script
    // leaves undone). A marked line taken before it that nothing refused
    // counts now.
    static void lineTaken(int number, bool expectsRefusal);

    // Everything forgotten (tests that run several scripts in one process).
    static void reset();
};

} // namespace cad
