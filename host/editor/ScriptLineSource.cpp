/*
 * Looks up the current script input on each call, so a change of script takes effect at the next
 * line.
 */
#include "host/editor/ScriptLineSource.h"

#include "host/ui/ScriptInput.h"

namespace cad {

std::optional<ScriptLine> ScriptLineSource::peek()
{
    ScriptInput* input = ScriptInput::current();
    return input ? input->peek() : std::nullopt;
}

std::optional<ScriptLine> ScriptLineSource::next()
{
    ScriptInput* input = ScriptInput::current();
    return input ? input->next() : std::nullopt;
}

} // namespace cad
