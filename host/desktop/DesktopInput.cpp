/*
 * Keeps two lists: the queue that the command line consumes, and the record, which only grows or
 * has its last lines amended. Typed lines enter both, while a run of cursor moves collapses into
 * its latest position. Two flags tell whether the last entry of each list is a move that may still
 * be overwritten.
 */
#include "host/desktop/DesktopInput.h"

#include "host/editor/InputEvents.h"

namespace cad {

void DesktopInput::push(const std::wstring& text, bool literal, bool picked)
{
    // "'ZOOM" typed is the transparent command, which a script writes as
    // its event line.
    const auto transparent = literal ? std::nullopt : InputEvents::transparentLine(text);
    const std::wstring& line = transparent ? *transparent : text;
    queue_.push_back({line, literal, 0, picked});
    moveWaiting_ = false;
    record(literal ? L"'" + line : line);
}

void DesktopInput::pushMove(const std::wstring& text, bool recorded)
{
    // Only the end of the queue is replaced, so a move never overtakes an answer pushed after an
    // earlier move.
    if (moveWaiting_ && !queue_.empty()) {
        queue_.back().text = text;
        // record clears moveRecorded_, so a line recorded since the last move is not overwritten.
        if (moveRecorded_ && recorded)
            recorded_.back() = text;
        else if (recorded)
            recorded_.push_back(text);
    } else {
        queue_.push_back({text, false, 0});
        if (recorded)
            recorded_.push_back(text);
    }
    moveWaiting_ = true;
    moveRecorded_ = recorded;
}

std::optional<ScriptLine> DesktopInput::peek() const
{
    if (queue_.empty())
        return std::nullopt;
    return queue_.front();
}

std::optional<ScriptLine> DesktopInput::next()
{
    if (queue_.empty())
        return std::nullopt;
    ScriptLine line = std::move(queue_.front());
    queue_.pop_front();
    if (queue_.empty())
        moveWaiting_ = false;
    return line;
}

void DesktopInput::record(const std::wstring& line)
{
    recorded_.push_back(line);
    moveRecorded_ = false;
}

void DesktopInput::forgetEarlierTyping(const std::wstring& line, const std::wstring& header)
{
    const std::size_t assign = line.find(L" = ");
    if (line.rfind(L"set ", 0) != 0 || assign == std::wstring::npos)
        return;
    // Keeps the " = ", so box 5 does not match box 51: "set 5 = 12" drops a preceding "set 5 = 1"
    // but not "set 51 = 1".
    const std::wstring box = line.substr(0, assign + 3);
    const std::size_t n = recorded_.size();
    const auto typedAt = [&](std::size_t back) { return n >= back && recorded_[n - back].rfind(box, 0) == 0; };
    if (header.empty() && typedAt(1))
        recorded_.pop_back();
    else if (!header.empty() && typedAt(2) && n >= 3 && recorded_[n - 3] == header && recorded_[n - 1] == L"[end]")
        recorded_.resize(n - 3);
}

void DesktopInput::amendLast(const std::wstring& suffix)
{
    if (!recorded_.empty())
        recorded_.back() += suffix;
}

} // namespace cad
