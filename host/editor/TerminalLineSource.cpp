#include "host/editor/TerminalLineSource.h"

#include "host/platform/CodePage.h"

#include <iostream>

namespace cad {

namespace {

std::optional<std::wstring> readStandardInput()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return fromUtf8(line);
}

ScriptLine toLine(const std::wstring& text)
{
    ScriptLine line;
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

TerminalLineSource::TerminalLineSource(Reader reader)
    : reader_(reader ? std::move(reader) : Reader(readStandardInput))
{
}

std::optional<ScriptLine> TerminalLineSource::peek()
{
    if (!buffered_ && !ended_) {
        if (auto text = reader_())
            buffered_ = toLine(*text);
        else
            ended_ = true;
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
