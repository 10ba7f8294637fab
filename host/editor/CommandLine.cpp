/*
 * Gathers answers for prompts and keeps the record of what was shown. read saves the outer
 * prompt's state, then readAnswer takes a token of the innermost host call or goes to readLine,
 * which loops over typed text, pending UI work and the line source until one of them yields an
 * answer. Output goes through print, whose atLineStart_ decides where line breaks are needed; the
 * transcript also serves to find the prompt again after an interruption. The last answer and its
 * script line are kept so that refuse can name them.
 */
#include "host/editor/CommandLine.h"

#include "host/editor/Automation.h"
#include "host/editor/InputEvents.h"
#include "host/editor/PickedEntities.h"
#include "host/editor/ScriptLineSource.h"
#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Refusals.h"
#include "host/platform/TextCase.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/UiText.h"
#include "host/ui/UiWork.h"

#include <cstdio>
#include <utility>

namespace cad {

namespace {

constexpr wchar_t kEscape = 0x1B;

bool endsAnswer(wchar_t c, bool spaceEnds) { return c == L'\r' || c == L'\n' || (spaceEnds && c == L' '); }

// Keeps the command line's wait count while an answer is awaited.
class WaitScope {
public:
    explicit WaitScope(int& count) : count_(count) { ++count_; }
    ~WaitScope() { --count_; }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    int& count_;
};

// Sets a flag of the command line for a scope and gives it back its value.
class FlagScope {
public:
    // exchange hands over the old value while setting the new one, so nested scopes put back what
    // they found rather than a fixed false.
    explicit FlagScope(bool& flag, bool value = true) : flag_(flag), outer_(std::exchange(flag, value)) {}
    ~FlagScope() { flag_ = outer_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool outer_;
};

} // namespace

CommandLine& CommandLine::instance()
{
    static CommandLine line;
    return line;
}

CommandLine::CommandLine() : source_(std::make_unique<ScriptLineSource>())
{
    // The dialog model's keys, hovers, double clicks and command text come here.
    InputEvents::installHooks();
}

void CommandLine::print(std::wstring_view text)
{
    if (text.empty())
        return;
    std::wstring out;
    // Only the first text printed beside the prompt needs the extra break, so the flag is dropped
    // at once. A text that brings its own leading line break gets no second one.
    if (besidePrompt_ && promptLineOpen_) {
        // Beside a prompt nothing is written onto the prompt's line.
        promptLineOpen_ = false;
        if (!atLineStart_ && text.front() != L'\n')
            out = L"\n";
    }
    // At the start of a line one leading break is dropped, so "\nCommand: " leaves no blank line
    // above it. A lone "\n" becomes empty here and prints nothing.
    if (text.front() == L'\n' && atLineStart_)
        text.remove_prefix(1);
    out.append(text);
    if (out.empty())
        return;
    // The transcript grows even when standard output is off; currentLine and the checks for
    // interrupted prompts rely on it.
    transcript_ += out;
    atLineStart_ = out.back() == L'\n';
    if (toStdout_) {
        const std::string bytes = toUtf8(out);
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fflush(stdout);
    }
}

void CommandLine::finishLine()
{
    if (!atLineStart_)
        print(L"\n");
}

std::wstring CommandLine::currentLine() const
{
    // Without any line break the whole transcript is the current line; right after a break the
    // result is empty.
    const size_t lineStart = transcript_.rfind(L'\n');
    return transcript_.substr(lineStart == std::wstring::npos ? 0 : lineStart + 1);
}

void CommandLine::noteTypedLine(const std::wstring& text)
{
    transcript_ += text + L"\n";
    atLineStart_ = true;
}

void CommandLine::setSource(std::unique_ptr<LineSource> source)
{
    source_ = source ? std::move(source) : std::make_unique<ScriptLineSource>();
}

void CommandLine::type(std::wstring_view characters, bool echo)
{
    typed_ += characters;
    // One echo flag is kept for each typed character, so typed_ and typedEcho_ must grow and
    // shrink together.
    typedEcho_.insert(typedEcho_.end(), characters.size(), echo);
}

void CommandLine::eraseTypedCharacter()
{
    if (typed_.empty())
        return;
    typed_.pop_back();
    typedEcho_.pop_back();
}

void CommandLine::clearTypedText()
{
    typed_.clear();
    typedEcho_.clear();
}

void CommandLine::pushTokens(std::vector<std::wstring> tokens)
{
    // Frames stack up because host calls nest: only the innermost one answers prompts, even when
    // it is empty.
    tokenFrames_.emplace_back(tokens.begin(), tokens.end());
}

void CommandLine::popTokens()
{
    if (!tokenFrames_.empty())
        tokenFrames_.pop_back();
}

void CommandLine::echoAnswer(const std::wstring& text)
{
    print(text);
    print(L"\n");
}

CommandLine::Answer CommandLine::read(bool spaceEnds, Asking asking, std::optional<RubberBand> band)
{
    // Prompts nest (a dialog's handler asking meanwhile): each restores what
    // the one it interrupted asked for. A prompt asked by work beside an
    // outer prompt is a prompt of its own.
    const Asking outerAsking = std::exchange(asking_, asking);
    const bool outerSpaceEnds = std::exchange(spaceEnds_, spaceEnds);
    auto outerBand = std::exchange(band_, std::move(band));
    Answer answer;
    {
        const FlagScope ownPrompt(besidePrompt_, false);
        const FlagScope ownLine(promptLineOpen_, false);
        answer = readAnswer(spaceEnds);
    }
    asking_ = outerAsking;
    spaceEnds_ = outerSpaceEnds;
    band_ = std::move(outerBand);
    return answer;
}

void CommandLine::runBesidePrompt(const std::function<void()>& work)
{
    const PickedEntities::Scope picks;
    // The work runs plainly when no prompt is waiting on the line source, when other such work is
    // already running, or when the current line is empty and there is no prompt to show again.
    if (!waitingForSource_ || besidePrompt_ || atLineStart_) {
        work();
        return;
    }
    // The prompt is copied before the work runs, since the work's output changes what the current
    // line is.
    const std::wstring prompt = currentLine();
    const size_t before = transcript_.size();
    {
        const FlagScope beside(besidePrompt_);
        const FlagScope lineOpen(promptLineOpen_);
        work();
    }
    // An unchanged transcript length means nothing was printed and the prompt still stands. The
    // scopes above have ended by now, so this print is treated as ordinary output.
    if (transcript_.size() != before)
        print(L"\n" + prompt);
}

CommandLine::Answer CommandLine::readAnswer(bool spaceEnds)
{
    if (!tokenFrames_.empty()) {
        auto& frame = tokenFrames_.back();
        // A used-up frame ends the input instead of falling through, so a host call that is short
        // of tokens does not eat typed text or script lines.
        if (frame.empty())
            return {Answer::Kind::endOfInput, {}, false};
        std::wstring token = std::move(frame.front());
        frame.pop_front();
        if (token != L"\\") {
            echoAnswer(token);
            lastInput_ = token;
            lastInputLine_ = 0;
            return {Answer::Kind::text, std::move(token), true};
        }
        // The pause: this one answer comes from the user.
        std::deque<std::wstring> held = std::move(frame);
        // The frame is taken off the stack while the user answers, so that prompts asked by events
        // in the meantime do not use up this call's remaining tokens. It goes back afterwards for
        // the answers that follow.
        tokenFrames_.pop_back();
        Answer answer = readLine(spaceEnds);
        tokenFrames_.push_back(std::move(held));
        return answer;
    }
    return readLine(spaceEnds);
}

CommandLine::Answer CommandLine::readTyped(bool spaceEnds, std::wstring& partial, bool& echo, bool& complete)
{
    complete = false;
    // The flag of the first character decides the echo for the whole piece.
    echo = !typedEcho_.empty() && typedEcho_.front();
    for (size_t i = 0; i < typed_.size(); ++i) {
        const wchar_t c = typed_[i];
        // Characters are looked at in order, so an Escape cancels only what was typed before it in
        // this answer; one that follows a finished answer waits for the next read.
        if (c == kEscape) {
            typed_.erase(0, i + 1);
            typedEcho_.erase(typedEcho_.begin(), typedEcho_.begin() + static_cast<long>(i + 1));
            complete = true;
            return {Answer::Kind::cancel, {}, false};
        }
        if (endsAnswer(c, spaceEnds)) {
            std::wstring text = typed_.substr(0, i);
            typed_.erase(0, i + 1);
            typedEcho_.erase(typedEcho_.begin(), typedEcho_.begin() + static_cast<long>(i + 1));
            complete = true;
            return {Answer::Kind::text, std::move(text), false};
        }
    }
    partial = typed_;
    clearTypedText();
    return {};
}

CommandLine::Answer CommandLine::readLine(bool spaceEnds)
{
    WaitScope wait(waiting_);
    // What events print interrupts the prompt, which is shown again.
    const std::wstring promptLine = currentLine();
    // The flag is true only during waitForLine below. A prompt asked from inside that wait starts
    // with it cleared and gives the outer value back when it ends.
    const FlagScope notYetWaiting(waitingForSource_, false);
    std::wstring partial;
    bool partialEcho = false;
    for (;;) {
        if (!typed_.empty()) {
            bool echo = false, complete = false;
            std::wstring more;
            Answer answer = readTyped(spaceEnds, more, echo, complete);
            if (complete) {
                answer.text = partial + answer.text;
                // A transparent call typed at a prompt inside a command is run as an event and is
                // no answer: the prompt is shown again, the collected text is dropped and the wait
                // goes on. At the command prompt the text is returned as it is.
                if (answer.isText() && asking_ != Asking::command) {
                    if (const auto transparent = InputEvents::transparentLine(answer.text)) {
                        echoAnswer(answer.text);
                        InputEvents::handle({*transparent});
                        print(L"\n" + promptLine);
                        partial.clear();
                        partialEcho = false;
                        continue;
                    }
                }
                if (answer.isText()) {
                    if (echo || partialEcho)
                        echoAnswer(answer.text);
                    lastInput_ = answer.text;
                    lastInputLine_ = 0;
                } else {
                    print(L"\n");
                }
                return answer;
            }
            partial += more;
            partialEcho = partialEcho || echo;
        }
        Automation::serve();
        runPendingUiWork();
        bool lineDue = false;
        {
            const FlagScope waiting(waitingForSource_);
            lineDue = source_->waitForLine();
        }
        // Back to the top, where text typed during the wait is looked at before the source is
        // asked again.
        if (!lineDue)
            continue;
        // The line is only peeked at, because one that ends the answers must stay in the source
        // for whoever takes it after the stop.
        const auto line = source_->peek();
        if (!line)
            return {Answer::Kind::endOfInput, {}, false};
        if (ScriptSyntax::endsAnswers(*line))
            return {Answer::Kind::stop, {}, false};
        // A literal line skips both the event check and the *cancel* check and is taken as plain
        // answer text.
        if (!line->literal && InputEvents::isEvent(*line)) {
            // The event's line is removed first, so that whatever is read while it is handled
            // starts at the line after it.
            source_->next();
            const size_t before = transcript_.size();
            InputEvents::handle(*line);
            // A terminal shows the event's line typed below the prompt (and
            // a dialog block's after it): the prompt goes below them again,
            // even when the event printed nothing.
            if ((transcript_.size() != before || atLineStart_) && !promptLine.empty())
                print(L"\n" + promptLine);
            continue;
        }
        source_->next();
        if (!line->literal && equalsNoCase(line->text, L"*cancel*")) {
            if (!source_->isInteractive())
                echoAnswer(line->text);
            return {Answer::Kind::cancel, {}, false};
        }
        // Typed text that had no end yet is completed by the source's line: "10" typed and then a
        // line ",20" answer "10,20".
        std::wstring text = partial + line->text;
        if (!source_->isInteractive() || partialEcho)
            echoAnswer(text);
        lastInput_ = text;
        lastInputLine_ = line->number;
        return {Answer::Kind::text, std::move(text), line->literal};
    }
}

void CommandLine::refuse(std::wstring_view why)
{
    print(why);
    std::wstring said;
    for (const std::wstring& piece : UiText::split(std::wstring(why), L'\n'))
        if (const std::wstring text = UiText::trim(piece); !text.empty())
            said += (said.empty() ? L"" : L" ") + text;
    const std::wstring where = lastInputLine_ > 0 ? L"line " + std::to_wstring(lastInputLine_) + L": " : L"";
    Refusals::report(where + L"\"" + lastInput_ + L"\" refused: " + said);
}

bool CommandLine::userBreak()
{
    // A request is used up by the call that reports it, so one break stops one operation.
    if (breakRequested_) {
        breakRequested_ = false;
        return true;
    }
    if (typed_.find(kEscape) != std::wstring::npos) {
        clearTypedText();
        return true;
    }
    // Only a source that is not interactive is looked into, and its line is taken only if it is an
    // Escape key; another line stays for the next prompt.
    if (source_->isInteractive())
        return false;
    const auto line = source_->peek();
    if (line && InputEvents::isEscapeKey(*line)) {
        source_->next();
        return true;
    }
    return false;
}

namespace {

// What the layers below the editor print comes here.
struct InstallCommandLineWriter {
    InstallCommandLineWriter()
    {
        setCommandLineWriter([](const std::wstring& text) { CommandLine::instance().print(text); });
    }
};

// Its constructor installs the writer during static initialisation. The lambda captures nothing
// and asks for the command line only when a text arrives.
const InstallCommandLineWriter installCommandLineWriter;

} // namespace

} // namespace cad
