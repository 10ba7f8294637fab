#include "host/editor/TerminalLineSource.h"

#include "host/editor/Automation.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/InputEvents.h"
#include "host/platform/LineEditor.h"
#include "host/platform/SessionSignals.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/TerminalDriver.h"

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

// A typed line as a script reads it; nothing for a comment.
std::optional<ScriptLine> toLine(const std::wstring& text)
{
    // "'ZOOM" is the transparent command, as in the window.
    if (auto transparent = InputEvents::transparentLine(text))
        return ScriptLine{std::move(*transparent), false, 0};
    return ScriptSyntax::line(text);
}

} // namespace

TerminalLineSource::TerminalLineSource(Reader reader) : reader_(reader ? std::move(reader) : Reader(readTerminal)) {}

std::optional<ScriptLine>& TerminalLineSource::readAhead()
{
    TerminalDriver* terminal = TerminalDriver::installed();
    return terminal ? terminal->readAhead() : buffered_;
}

std::optional<ScriptLine> TerminalLineSource::peek()
{
    std::optional<ScriptLine>& ahead = readAhead();
    CommandLine& commandLine = CommandLine::instance();
    while (!ahead && !ended_) {
        const std::wstring prompt = commandLine.currentLine();
        const auto text = reader_();
        if (!text) {
            ended_ = true;
            break;
        }
        const bool key = isKey(*text);
        // The terminal shows no text for a key.
        commandLine.noteTypedLine(key ? L"" : *text);
        auto line = key ? std::optional<ScriptLine>(keyLine(text->front())) : toLine(*text);
        TerminalDriver* terminal = TerminalDriver::installed();
        if (line && !(terminal && terminal->takesTypedLine(*line)))
            ahead = std::move(line);
        else
            commandLine.print(prompt); // a comment, or a line of the dialog blocks: asked again
    }
    return ahead;
}

std::optional<ScriptLine> TerminalLineSource::next()
{
    auto line = peek();
    readAhead().reset();
    return line;
}

} // namespace cad
