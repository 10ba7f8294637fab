#pragma once

#include "host/CadApi.h"
#include "host/ui/ScriptLine.h"

#include <optional>

namespace cad {

// Where the command line reads its answers: the current script, or a person
// at the terminal.
class CAD_API LineSource {
public:
    virtual ~LineSource();
    virtual std::optional<ScriptLine> peek() = 0;
    virtual std::optional<ScriptLine> next() = 0;
    // A person types the answers (and sees them without an echo).
    virtual bool isInteractive() const = 0;
    // Waits until a line can be peeked (true), or until the command line has
    // other input to look at first, such as text a window's handler typed
    // or work it posted (false: the reader looks again). Sources whose lines
    // are all there answer true at once.
    virtual bool waitForLine() { return true; }
};

} // namespace cad
