#pragma once

#include <string>

namespace cad {

// One answer of a script: its text (blanks around removed, or taken
// verbatim after a leading '), whether it was literal, and where it came
// from (line 0: text queued by the program).
struct ScriptLine {
    std::wstring text;
    bool literal = false;
    int number = 0;
    // Made by the mouse in a drawing window (a click, a pick, a window): the
    // command line shows its points with the drawing's linear precision.
    bool picked = false;
    // Written "[refused] LINE": the script expects the host to refuse what
    // this line asks (Refusals).
    bool expectsRefusal = false;

    // A bracketed directive such as "[dialog 200]" (never a literal line).
    bool isBracketed() const { return !literal && !text.empty() && text.front() == L'['; }
};

} // namespace cad
