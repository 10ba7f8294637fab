#pragma once

#include "host/CadApi.h"

#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>

struct editline;
struct historyW;

namespace cad {

// Lines a person types on the terminal, edited through libedit: the arrows
// move along the line and through the lines entered before (one history for
// the session, shared by everything that reads the terminal: the command
// line, dialogs, boxes), Ctrl+R searches that history backwards. When input
// or output is no terminal (a pipe, a file), lines are read as they come,
// without editing and without a history.
//
// Esc, Ctrl+C and F1 give a line of their own key alone (kEscape,
// kInterrupt, kHelp), which typing cannot give: Esc is no prefix of the next
// key (a key that sends a sequence starting with Esc, such as an arrow or
// F1, sends it at once), and Ctrl+C is taken from SessionSignals once they
// are installed (without them it ends the process as it always did). What
// was typed before F1 is typed again at the next line read, so help on a
// prompt loses nothing. SIGTERM and SIGHUP end the input. A Ctrl+C given
// while no line was read is dropped.
//
// Between two lines the terminal is the kernel's, in its canonical mode: it
// echoes what is typed meanwhile and keeps it for the next line, but takes
// the end-of-file key (Ctrl+D) itself and leaves a NUL byte in its place.
// Such a NUL among the keys typed before the line began is that key again,
// as the terminal names it (VEOF); a NUL typed at the prompt (Ctrl+Space)
// is no key of ours and is dropped.
//
// Where each edited line begins is marked on the terminal as shells mark
// it for their terminals (OSC 133 B, the end of the prompt): written once the
// line editor holds the terminal and the prompt shows, before the line's
// first key is read. A program driving the terminal counts the marks to
// know when a line is read for, rather than guessing it from the output;
// terminals that do not know the mark show nothing of it. Not under TERM
// "dumb" or without TERM, where it would show as text.
class CAD_API LineEditor {
public:
    static constexpr wchar_t kEscape = 0x1B;
    static constexpr wchar_t kInterrupt = 0x03;
    // F1, as terminals send it: Esc O P (xterm and its kin), Esc [ 1 1 ~
    // (rxvt, VT220) or Esc [ [ A (the Linux console). A character of the
    // private use area, which no key types.
    static constexpr wchar_t kHelp = 0xE0F1;

    // Blocks until the descriptor has input to read, or SessionSignals'
    // descriptor is readable; the host answers automation calls meanwhile.
    using Wait = std::function<void(int fd)>;

    // Reads from in, shows prompts and the line being edited on out; both
    // descriptors stay open and the caller's.
    LineEditor(int in, int out);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // The editor of standard input and output.
    static LineEditor& standard();

    // One line, without its line break; nothing at the end of input. The
    // prompt is written first, unless promptShown says that the output's
    // current line already shows it (the command line printed it): then an
    // editing terminal draws it again in place, so that it knows where the
    // typed text starts. Lines that are not blank join the history.
    std::optional<std::wstring> readLine(const std::wstring& prompt, bool promptShown = false, const Wait& wait = {});

    // Drops the keys the terminal holds, typed before the next line is
    // asked for (a question that must take only what is typed once it
    // shows); whether any whole line was among them.
    bool dropTypedAhead();

    // Whether lines are edited (input and output are a terminal).
    bool isEditing() const { return edit_ != nullptr; }

private:
    static int readCharacter(editline* edit, wchar_t* character);
    static wchar_t* promptOf(editline* edit);
    static unsigned char helpKey(editline* edit, wint_t key);
    std::optional<std::wstring> readEdited(bool promptShown);
    std::optional<std::wstring> readPlain(const std::wstring& prompt, bool promptShown);
    enum class Stop { none, endOfInput, escape, interrupt, help, ending };
    // One byte of input after waiting for it; false at the end of input or
    // when a signal stops the reading (stop_ tells which).
    bool readByte(unsigned char& byte);
    // Whether a signal stops the reading; sets the terminal up again after
    // a change of size or a stop.
    bool stoppedBySignal();
    // After an Esc: no more bytes come at once, so it is the key alone.
    bool isEscapeAlone() const;
    // At the line's first read: how many bytes were typed before its
    // editing began; then the mark of the line's start.
    void countTypedBefore();
    // Whether the byte just read was one of them.
    bool wasTypedBefore();
    std::optional<std::wstring> stoppedLine();
    void write(const std::string& bytes) const;

    int in_;
    int out_;
    std::FILE* inStream_ = nullptr;
    std::FILE* outStream_ = nullptr;
    editline* edit_ = nullptr;
    historyW* history_ = nullptr;
    std::wstring prompt_;
    // Typed before F1: typed again at the next line.
    std::wstring typedBeforeHelp_;
    Wait wait_;
    Stop stop_ = Stop::none;
    // Whether the start of each line read is marked on the terminal.
    bool marksInputStart_ = false;
    // The terminal's end-of-file key.
    wchar_t endOfFileKey_ = 0x04;
    // Bytes the terminal held when the line's editing began, not yet read;
    // nothing while that is still to be counted.
    std::optional<int> typedBefore_;
};

} // namespace cad
