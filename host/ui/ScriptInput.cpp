/*
 * Turns script bytes into lines and hands them out one at a time. loadFile feeds loadStream,
 * loadBytes drops a BOM and decodes, and loadText splits the text and resets the reading state.
 * Lines are parsed only when asked for: peek and next both go through lineAt, so they skip the
 * same comments. Queued text is served before the cursor's line and does not move the cursor.
 */
#include "host/ui/ScriptInput.h"

#include "host/ui/ScriptSyntax.h"
#include "host/ui/UiText.h"
#include "host/platform/CodePage.h"
#include "host/platform/Refusals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace cad {

namespace {

// Returns a reference so that setCurrent can replace the pointer through it; the pointer starts
// null, meaning no script. The script is not owned here.
ScriptInput*& installed()
{
    static ScriptInput* input = nullptr;
    return input;
}

std::vector<std::wstring> splitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines = UiText::split(text, L'\n');
    // Takes one trailing '\r' off each line, so CRLF and LF scripts give the same answers.
    for (auto& line : lines)
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
    return lines;
}

// One line of the script as written; "[refused] LINE" is LINE as written
// there (a literal keeps its blanks), expecting refusals.
std::optional<ScriptLine> scriptLine(const std::wstring& raw, int number)
{
    constexpr std::wstring_view kMark = L"[refused]";
    std::wstring_view rest(raw);
    // find_first_not_of gives npos for a blank line; min turns that into the full length, since
    // remove_prefix must not go past the end.
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(L" \t")));
    if (!UiText::startsWithNoCase(rest, kMark))
        return ScriptSyntax::line(raw, number);
    rest.remove_prefix(kMark.size());
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(L" \t")));
    // A comment after the mark parses to nothing, yet the marked line still counts: "[refused] ;
    // x" becomes an empty answer that expects a refusal.
    ScriptLine marked = ScriptSyntax::line(std::wstring(rest), number).value_or(ScriptLine{L"", false, number});
    marked.expectsRefusal = true;
    return marked;
}

} // namespace

ScriptInput::ScriptInput() = default;

// Unlike the files that a dialog or another file names (InputFile), the
// script is what the person named on the command line: a pipe is read to its
// end, /dev/null is an empty script. Only a folder holds no lines to read.
bool ScriptInput::loadFile(const std::filesystem::path& file, std::wstring& error)
{
    std::error_code ec;
    // With ec the check does not throw; when it fails it gives false, and opening the file then
    // reports the reason.
    if (std::filesystem::is_directory(file, ec)) {
        error = L"it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fromUtf8(std::strerror(errno));
        return false;
    }
    if (!loadStream(in, fromUtf8(file.string()))) {
        error = L"it does not end within 64 MiB";
        return false;
    }
    // A read error ends loadStream's loop just as the end of the file does, so it is told apart
    // here. The lines read before it are already loaded.
    if (in.bad()) {
        error = L"it cannot be read to its end";
        return false;
    }
    return true;
}

bool ScriptInput::loadStream(std::istream& in, const std::wstring& name)
{
    std::string bytes;
    char chunk[65536];
    // The last, short read fails but still counts bytes, hence the gcount test: 70000 bytes arrive
    // as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        // Tested before appending, so exactly kMaxBytes still passes. On refusal the script loaded
        // earlier stays untouched.
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > kMaxBytes)
            return false;
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    loadBytes(std::move(bytes), name);
    return true;
}

void ScriptInput::loadBytes(std::string bytes, const std::wstring& name)
{
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    loadText(fromUtf8(bytes), name);
}

void ScriptInput::loadText(const std::wstring& text, const std::wstring& name)
{
    name_ = name;
    lines_ = splitLines(text);
    // A final line break does not make an empty answer.
    if (!lines_.empty() && lines_.back().empty())
        lines_.pop_back();
    // A new text starts afresh: queued text and an earlier stop do not carry over.
    cursor_ = 0;
    queued_.clear();
    lastLine_ = 0;
    stopped_ = false;
}

std::optional<ScriptLine> ScriptInput::lineAt(size_t index) const
{
    // The line number is the index plus one, which next relies on to move the cursor.
    for (size_t i = index; i < lines_.size(); ++i)
        if (auto line = scriptLine(lines_[i], static_cast<int>(i + 1)))
            return line;
    return std::nullopt;
}

std::optional<ScriptLine> ScriptInput::peek() const
{
    // Queued text is marked literal, so a '[' at its start never makes it a directive.
    if (!queued_.empty())
        return ScriptLine{queued_.front(), true, 0};
    return lineAt(cursor_);
}

std::optional<ScriptLine> ScriptInput::next()
{
    if (!queued_.empty()) {
        ScriptLine line{queued_.front(), true, 0};
        queued_.pop_front();
        lastLine_ = 0;
        return line;
    }
    auto line = lineAt(cursor_);
    if (!line) {
        // Only comments were left; moving to the end spares later calls the same search.
        cursor_ = lines_.size();
        return std::nullopt;
    }
    cursor_ = static_cast<size_t>(line->number);
    lastLine_ = line->number;
    Refusals::lineTaken(line->number, line->expectsRefusal);
    return line;
}

void ScriptInput::pushFront(const std::wstring& text)
{
    // Appends behind text queued earlier. Unlike loadText, it does not drop a last empty line.
    for (const auto& line : splitLines(text))
        queued_.push_back(line);
}

void ScriptInput::stop()
{
    // lastLine_ is kept, so lineNumber still tells where the script stopped.
    cursor_ = lines_.size();
    queued_.clear();
    stopped_ = true;
}

ScriptInput* ScriptInput::current() { return installed(); }

ScriptInput* ScriptInput::setCurrent(ScriptInput* input)
{
    ScriptInput* previous = installed();
    installed() = input;
    return previous;
}

} // namespace cad
