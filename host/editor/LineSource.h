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
};

} // namespace cad
