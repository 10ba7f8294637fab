#pragma once

#include "host/CadApi.h"
#include "host/editor/CommandToken.h"
#include "host/editor/RegisteredCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

class Database;

// Runs commands: the "Command:" prompt loop, commands by name, host
// command calls with tokens, and the text sent to the command line.
class CAD_API CommandProcessor {
public:
    static CommandProcessor& instance();

    // Reads command names at the "Command:" prompt and runs them until the
    // input ends or QUIT asks to stop (quitRequested() tells which, until
    // the next run); Enter repeats the last command. Automatic saves come
    // at the prompt (Autosave).
    void run();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Runs one command by name in the current document; false (with the
    // host's message) when no command has the name.
    bool execute(const std::wstring& name);
    // A host command call: the first token names a command, the following
    // ones answer its prompts (a pause token lets the user answer one);
    // when the command ends, a remaining token names the next command.
    // Returns once the commands have ended: rt::normal, rt::cancel when a
    // prompt was cancelled or the tokens ran out inside a prompt, rt::error
    // for an unknown command.
    int command(const std::vector<CommandToken>& tokens);

    // A command typed at another command's prompt with a leading "'"
    // ('ZOOM): runs it when its flags allow, the running command waiting;
    // between commands it just runs. False (with the host's message) for
    // an unknown command, one that cannot run transparently, and any while
    // a command runs transparently (no nesting, so that a script cannot
    // nest them until the stack is gone).
    bool runTransparent(const std::wstring& name);
    // The command name of a transparent call as typed ("'ZOOM" gives
    // "ZOOM"): a "'" then one word naming a registered command.
    static std::optional<std::wstring> transparentCall(std::wstring_view typed);

    // Text for the command line (see DocumentManager::sendStringToExecute).
    void sendString(const std::wstring& text, bool echo);

    // The running commands, outermost first (global names).
    const std::vector<std::wstring>& activeCommands() const { return names_; }
    bool isCommandActive() const { return !frames_.empty(); }
    // A prompt of the running command was cancelled: says so on the command
    // line and marks the command cancelled.
    void cancelPrompt();
    // Undoes what the running command changed in the current drawing so
    // far, and gives the drawing back the DBMOD it had when the command
    // began: a command that ends having placed nothing (cancelled at its
    // first prompt) leaves the drawing as it found it. False (nothing done)
    // inside another command, and in a drawing that records no undo.
    bool revertRunningCommand();

private:
    struct Frame {
        std::wstring name;
        bool cancelled = false;
        bool transparent = false; // run at another command's prompt
        Database* database = nullptr; // the drawing it began in
        int modifiedBefore = 0;       // and that drawing's DBMOD then
    };
    CommandProcessor() = default;
    void run(const RegisteredCommand& command, bool transparently = false);
    void flushDeferred();

    std::vector<Frame> frames_;
    std::vector<std::wstring> names_;
    std::vector<std::pair<std::wstring, bool>> deferred_;
    bool quit_ = false;
    bool lastRunCancelled_ = false;
    std::wstring lastCommand_;
};

} // namespace cad
