#pragma once

#include "host/editor/LineSource.h"

#include <functional>
#include <string>

namespace cad {

// Lines typed on the terminal (standard input, UTF-8, edited through the
// LineEditor after the command line's prompt), read one at a time when
// asked for, so that dialogs shown meanwhile read the lines after them.
// The terminal shows what the person types, so the command line echoes
// nothing; it notes the line instead. Esc gives "*cancel*"; Ctrl+C too in a
// command, and QUIT at the idle command prompt; F1 gives "key F1". A line
// is read as a script's: a comment answers nothing, and the lines of the
// dialog blocks the person types go to the terminal driver first
// (TerminalDriver::takesTypedLine), which shares the line read ahead.
class CAD_API TerminalLineSource : public LineSource {
public:
    using Reader = std::function<std::optional<std::wstring>()>;
    // Default: the terminal's LineEditor, answering automation calls while it waits.
    explicit TerminalLineSource(Reader reader = {});

    std::optional<ScriptLine> peek() override;
    std::optional<ScriptLine> next() override;
    bool isInteractive() const override { return true; }

private:
    // The terminal driver's, when it answers for the person.
    std::optional<ScriptLine>& readAhead();

    Reader reader_;
    std::optional<ScriptLine> buffered_;
    bool ended_ = false;
};

} // namespace cad
