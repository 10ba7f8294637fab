#include "host/editor/TerminalLineSource.h"

#include "host/editor/Automation.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/InputEvents.h"
#include "host/platform/LineEditor.h"
#include "host/platform/SessionSignals.h"

#include <poll.h>

#include <cerrno>
#include <vector>

namespace cad {

namespace {

// Waits for the terminal's input or a signal of the session, answering
// automation calls meanwhile.
void awaitTerminalInput(int fd)
{
    for (;;) {
        std::vector<pollfd> fds{{fd, POLLIN, 0}, {SessionSignals::descriptor(), POLLIN, 0}};
        const std::vector<pollfd> automation = Automation::pollDescriptors();
        fds.insert(fds.end(), automation.begin(), automation.end());
        if (::poll(fds.data(), fds.size(), Automation::pollTimeout()) < 0)
            return;
        if (fds[0].revents || fds[1].revents)
            return;
        Automation::serve({fd});
    }
}

// The command line has printed the prompt; the line editor draws it again
// to know where the typed text starts.
std::optional<std::wstring> readTerminal()
{
    return LineEditor::standard().readLine(CommandLine::instance().currentLine(), true, awaitTerminalInput);
}

bool isKey(const std::wstring& text)
{
    return text.size() == 1 &&
           (text[0] == LineEditor::kEscape || text[0] == LineEditor::kInterrupt || text[0] == LineEditor::kHelp);
}

// Esc cancels what is asked; Ctrl+C cancels a command, and at the idle
// command prompt asks as QUIT does; F1 is the key as the drawing window
// takes it (help, and the prompt asks again).
ScriptLine keyLine(wchar_t key)
{
    if (key == LineEditor::kHelp)
        return ScriptLine{L"key F1", false, 0};
    const bool quits = key == LineEditor::kInterrupt && !CommandProcessor::instance().isCommandActive();
    return ScriptLine{quits ? L"_.QUIT" : L"*cancel*", false, 0};
}

ScriptLine toLine(const std::wstring& text)
{
    ScriptLine line;
    // "'ZOOM" is the transparent command, as in the window.
    if (auto transparent = InputEvents::transparentLine(text)) {
        line.text = std::move(*transparent);
        return line;
    }
    if (!text.empty() && text.front() == L'\'') {
        line.text = text.substr(1);
        line.literal = true;
        return line;
    }
    const size_t first = text.find_first_not_of(L" \t");
    const size_t last = text.find_last_not_of(L" \t");
    line.text = first == std::wstring::npos ? L"" : text.substr(first, last - first + 1);
    return line;
}

} // namespace

TerminalLineSource::TerminalLineSource(Reader reader) : reader_(reader ? std::move(reader) : Reader(readTerminal)) {}

std::optional<ScriptLine> TerminalLineSource::peek()
{
    if (!buffered_ && !ended_) {
        if (auto text = reader_()) {
            const bool key = isKey(*text);
            // The terminal shows no text for a key.
            CommandLine::instance().noteTypedLine(key ? L"" : *text);
            buffered_ = key ? keyLine(text->front()) : toLine(*text);
        } else {
            ended_ = true;
        }
    }
    return buffered_;
}

std::optional<ScriptLine> TerminalLineSource::next()
{
    auto line = peek();
    buffered_.reset();
    return line;
}

} // namespace cad
