#pragma once

#include "host/CadApi.h"

#include <cstdio>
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
class CAD_API LineEditor {
public:
    // Blocks until the descriptor has input to read; the host answers
    // automation calls meanwhile.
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

    // Whether lines are edited (input and output are a terminal).
    bool isEditing() const { return edit_ != nullptr; }

private:
    static int readCharacter(editline* edit, wchar_t* character);
    static wchar_t* promptOf(editline* edit);
    std::optional<std::wstring> readEdited(bool promptShown);
    std::optional<std::wstring> readPlain(const std::wstring& prompt, bool promptShown);
    // One byte of input after waiting for it; false at the end of input.
    bool readByte(unsigned char& byte);
    void write(const std::string& bytes) const;

    int in_;
    int out_;
    std::FILE* inStream_ = nullptr;
    std::FILE* outStream_ = nullptr;
    editline* edit_ = nullptr;
    historyW* history_ = nullptr;
    std::wstring prompt_;
    Wait wait_;
};

} // namespace cad
