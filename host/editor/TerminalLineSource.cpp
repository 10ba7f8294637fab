#include "host/editor/TerminalLineSource.h"

#include "host/editor/Automation.h"
#include "host/platform/CodePage.h"

#include <poll.h>

#include <cerrno>
#include <vector>

#include <iostream>

namespace cad {

namespace {

// Waits for input, answering automation calls meanwhile.
void awaitInput()
{
    for (;;) {
        std::vector<pollfd> fds{{0, POLLIN, 0}};
        for (int fd : Automation::pollDescriptors())
            fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents)
            return;
        Automation::serve();
    }
}

std::optional<std::wstring> readStandardInput()
{
    if (std::cin.rdbuf()->in_avail() <= 0)
        awaitInput();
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
