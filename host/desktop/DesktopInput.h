#pragma once

#include "host/ui/ScriptLine.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace cad {

// What the person does in the window, as the lines a script would hold:
// the answers and events the command line reads, queued in order, and the
// record of everything done, dialog blocks and box answers included, which
// replayed through the scripted driver gives the same drawing.
class DesktopInput {
public:
    // A line for the command line (an answer or an event); picked when the
    // mouse made it.
    void push(const std::wstring& text, bool literal = false, bool picked = false);
    // A cursor move: replaces a move still waiting at the end of the queue.
    void pushMove(const std::wstring& text, bool recorded);
    std::optional<ScriptLine> peek() const;
    std::optional<ScriptLine> next();
    bool isEmpty() const { return queue_.empty(); }

    // A line that does not go through the queue (dialog actions, answers to
    // boxes), kept in the record only.
    void record(const std::wstring& line);
    // Before a "set ID = TEXT" line of a dialog's box is recorded: the box
    // acts on every keystroke, but a script sets a text whole and refuses
    // what is only on the way to a number ("-", "1e"), so the line typed just
    // before into the same box is dropped and the record keeps the text as
    // it stands. HEADER: the block a modeless dialog's every line is
    // recorded in; empty for a modal dialog, whose block stays open.
    void forgetEarlierTyping(const std::wstring& line, const std::wstring& header);
    // Adds to the last line recorded (the menu chosen after the action that
    // opened it).
    void amendLast(const std::wstring& suffix);
    const std::vector<std::wstring>& recorded() const { return recorded_; }

private:
    std::deque<ScriptLine> queue_;
    bool moveWaiting_ = false;
    bool moveRecorded_ = false;
    std::vector<std::wstring> recorded_;
};

} // namespace cad
