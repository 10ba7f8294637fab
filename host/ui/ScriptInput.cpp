#include "host/ui/ScriptInput.h"

#include "host/ui/ScriptSyntax.h"
#include "host/ui/UiText.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"

namespace cad {

namespace {

ScriptInput*& installed()
{
    static ScriptInput* input = nullptr;
    return input;
}

std::vector<std::wstring> splitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines = UiText::split(text, L'\n');
    for (auto& line : lines)
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
    return lines;
}

} // namespace

ScriptInput::ScriptInput() = default;

bool ScriptInput::loadFile(const std::filesystem::path& file, std::wstring& error)
{
    InputFile input(file, InputFile::Refusal::silent);
    std::string bytes;
    if (!input.readAll(bytes, kMaxBytes)) {
        error = input.errorMessage().empty() ? L"it cannot be read" : input.errorMessage();
        return false;
    }
    loadBytes(std::move(bytes), fromUtf8(file.string()));
    return true;
}

bool ScriptInput::loadStream(std::istream& in, const std::wstring& name)
{
    std::string bytes;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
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
    cursor_ = 0;
    queued_.clear();
    lastLine_ = 0;
}

std::optional<ScriptLine> ScriptInput::lineAt(size_t index) const
{
    for (size_t i = index; i < lines_.size(); ++i)
        if (auto line = ScriptSyntax::line(lines_[i], static_cast<int>(i + 1)))
            return line;
    return std::nullopt;
}

std::optional<ScriptLine> ScriptInput::peek() const
{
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
        cursor_ = lines_.size();
        return std::nullopt;
    }
    cursor_ = static_cast<size_t>(line->number);
    lastLine_ = line->number;
    return line;
}

void ScriptInput::pushFront(const std::wstring& text)
{
    for (const auto& line : splitLines(text))
        queued_.push_back(line);
}

ScriptInput* ScriptInput::current() { return installed(); }

ScriptInput* ScriptInput::setCurrent(ScriptInput* input)
{
    ScriptInput* previous = installed();
    installed() = input;
    return previous;
}

} // namespace cad
