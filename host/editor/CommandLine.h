#pragma once

#include "host/CadApi.h"
#include "host/editor/LineSource.h"
#include "host/geometry/Point3d.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// The command line: what the user sees (prompts, echoed answers, messages)
// and where answers come from. Answers are taken, in this order, from the
// tokens of a running host command call, from typed text (text sent to the
// command line, keys nobody filtered), and from the line source (the script
// or the terminal); UI event lines met on the way (dialog blocks, hovers,
// keys, double clicks) are handled as they come.
class CAD_API CommandLine {
public:
    // What an answer is read for (the prompt says so): a drawing window
    // turns mouse input into it, a click into a point or a pick, a drag into
    // a selection window.
    enum class Asking { other, command, point, selection, entity };

    // What a drawing window draws from a point prompt's base point to the
    // cursor while the point is asked for (world coordinates): a line, or
    // the rectangle of a corner prompt.
    struct RubberBand {
        Point3d base;
        bool rectangle = false;
    };

    struct Answer {
        enum class Kind {
            text,       // an answer (possibly empty: Enter)
            cancel,     // Escape or *cancel*
            endOfInput, // nothing more to read: the prompt is cancelled
            stop,       // [end] or [resume]: the prompt is cancelled, the line stays
        };
        Kind kind = Kind::text;
        std::wstring text;
        bool literal = false;
        bool isText() const { return kind == Kind::text; }
    };

    static CommandLine& instance();

    // Output. A text beginning with "\n" starts a new line (none when the
    // current line is still empty); other line breaks are kept as they are.
    void print(std::wstring_view text);
    // Ends the current line when something is on it.
    void finishLine();
    bool atLineStart() const { return atLineStart_; }
    // What the current line shows so far (the prompt waiting for an answer).
    std::wstring currentLine() const;
    // A line the person typed on a terminal, which showed it and its line
    // break: it joins the transcript, and the next output starts on the
    // line below it, without writing anything.
    void noteTypedLine(const std::wstring& text);
    // Everything printed since the start (or the last clear).
    const std::wstring& transcript() const { return transcript_; }
    void clearTranscript() { transcript_.clear(); }
    // Whether printed text also goes to standard output (the default).
    void setStandardOutput(bool on) { toStdout_ = on; }

    // Input.
    // The next answer. A script line is one answer, blanks included; in
    // typed text a blank ends an answer as Enter would when spaceEnds.
    Answer read(bool spaceEnds, Asking asking = Asking::other, std::optional<RubberBand> band = std::nullopt);
    // What the answer being read is for, and whether a blank ends it.
    Asking asking() const { return asking_; }
    bool spaceEndsAnswer() const { return spaceEnds_; }
    // The rubber band of the point prompt being answered (none when it has
    // no base point, or another kind of answer is read).
    const std::optional<RubberBand>& rubberBand() const { return band_; }
    // Runs work that answers nothing (a side panel's or a modeless dialog's
    // handler run while a prompt waits): what it prints starts on a line of
    // its own, and the prompt is shown again after it, so the person still
    // sees what is asked.
    void runBesidePrompt(const std::function<void()>& work);
    // Null installs the script source.
    void setSource(std::unique_ptr<LineSource> source);
    LineSource& source() { return *source_; }
    bool isInteractive() const { return source_->isInteractive(); }
    // Text typed at the command line: CR, LF (and, where the prompt says
    // so, blanks) end an answer; ESC cancels the prompt.
    void type(std::wstring_view characters, bool echo);
    // Removes the last typed character (Backspace).
    void eraseTypedCharacter();
    bool hasTypedText() const { return !typed_.empty(); }
    const std::wstring& typedText() const { return typed_; }
    void clearTypedText();
    // The answers of a host command call; "\\" hands one answer to the user.
    void pushTokens(std::vector<std::wstring> tokens);
    void popTokens();
    bool hasTokenFrame() const { return !tokenFrames_.empty(); }
    bool hasTokens() const { return !tokenFrames_.empty() && !tokenFrames_.back().empty(); }
    // The text of the last answer taken.
    const std::wstring& lastInput() const { return lastInput_; }
    // The last answer is refused: prints why (as given) and reports it with
    // the answer and its script line, so that a run no person watches fails
    // (Refusals).
    void refuse(std::wstring_view why);
    // Whether an answer is being waited for (events handled meanwhile type
    // into that prompt rather than after the running command).
    bool isWaitingForInput() const { return waiting_ > 0; }

    // Escape pressed during a long operation: a requested break, or a
    // "key Escape" line at the head of the input (taken).
    bool userBreak();
    void requestBreak() { breakRequested_ = true; }

private:
    CommandLine();
    Answer readAnswer(bool spaceEnds);
    Answer readTyped(bool spaceEnds, std::wstring& partial, bool& echo, bool& complete);
    Answer readLine(bool spaceEnds);
    void echoAnswer(const std::wstring& text);

    std::unique_ptr<LineSource> source_;
    std::wstring transcript_;
    bool atLineStart_ = true;
    bool toStdout_ = true;
    std::wstring typed_;
    std::vector<bool> typedEcho_;
    std::deque<std::deque<std::wstring>> tokenFrames_;
    std::wstring lastInput_;
    int lastInputLine_ = 0; // the script line of the last answer (0: none)
    int waiting_ = 0;
    Asking asking_ = Asking::other;
    bool spaceEnds_ = true;
    std::optional<RubberBand> band_;
    bool waitingForSource_ = false; // the prompt waits for its line source
    bool besidePrompt_ = false;     // work beside the prompt is running
    bool promptLineOpen_ = false;   // ... and has printed nothing yet
    bool breakRequested_ = false;
};

} // namespace cad
