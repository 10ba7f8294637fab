#pragma once

#include "host/CadApi.h"
#include "host/ui/ScriptLine.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace cad {

// The script that the command line and the dialogs read from: the lines of
// a script file with a cursor. Comment lines (first non-blank character
// ';') are skipped; a line starting with ' is literal text; other lines lose
// the blanks around them; "[refused] LINE" is LINE, expecting refusals
// (Refusals hears of each script line taken; the last one answers for what
// is refused after the script ended, until the run settles it). Text queued by the program (command text sent to
// the command line) comes before the next script line, in the order queued.
class CAD_API ScriptInput {
public:
    ScriptInput();

    // UTF-8, with or without a BOM. The script a person names is read as
    // named, to its end: a file, a pipe (standard input, a process
    // substitution) or a device (/dev/null: no lines). False, saying why,
    // when it cannot be opened or read, is a folder or holds more than
    // kMaxBytes.
    bool loadFile(const std::filesystem::path& file, std::wstring& error);
    // The same for a stream that ends (standard input).
    bool loadStream(std::istream& in, const std::wstring& name);
    // Scripts are texts of a few kilobytes; 64 MiB is far past any.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
    void loadText(const std::wstring& text, const std::wstring& name = L"<text>");

    std::optional<ScriptLine> peek() const;
    std::optional<ScriptLine> next();
    bool atEnd() const { return !peek().has_value(); }
    // Queues text (split at line breaks, taken literally) before the next
    // script line, after text queued earlier.
    void pushFront(const std::wstring& text);
    std::wstring name() const { return name_; }
    // The source line of the last line taken (0 for queued text).
    int lineNumber() const { return lastLine_; }
    // Drops every line not yet taken (queued text too): the script stops
    // here, as though it ended.
    void stop();
    bool stopped() const { return stopped_; }

    // The script of this run, or null for none (interactive).
    static ScriptInput* current();
    // Installs a script; returns the previous one.
    static ScriptInput* setCurrent(ScriptInput* input);

private:
    std::optional<ScriptLine> lineAt(size_t index) const;
    void loadBytes(std::string bytes, const std::wstring& name);

    std::wstring name_;
    std::vector<std::wstring> lines_;
    size_t cursor_ = 0;
    std::deque<std::wstring> queued_;
    int lastLine_ = 0;
    bool stopped_ = false;
};

} // namespace cad
