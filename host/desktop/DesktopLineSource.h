#pragma once

#include "host/editor/LineSource.h"

namespace cad {

class Desktop;

// The command line's input in the desktop window: the run's script while it
// has lines, then what the person types, clicks and drags. Answers are
// echoed after their prompt, as the window's command line shows them;
// waiting for a line runs the window's events.
class DesktopLineSource : public LineSource {
public:
    explicit DesktopLineSource(Desktop& desktop) : desktop_(desktop) {}

    std::optional<ScriptLine> peek() override;
    std::optional<ScriptLine> next() override;
    bool isInteractive() const override { return true; }
    bool waitForLine() override;

private:
    Desktop& desktop_;
};

} // namespace cad
