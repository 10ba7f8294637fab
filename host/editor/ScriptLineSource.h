#pragma once

#include "host/editor/LineSource.h"

namespace cad {

// The lines of the current script (ScriptInput::current()); nothing when
// there is no script.
class CAD_API ScriptLineSource : public LineSource {
public:
    std::optional<ScriptLine> peek() override;
    std::optional<ScriptLine> next() override;
    bool isInteractive() const override { return false; }
};

} // namespace cad
