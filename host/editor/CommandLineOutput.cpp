#include "host/editor/CommandLineOutput.h"

#include <cstdio>

namespace cad {

namespace {

std::function<void(const std::wstring&)>& sink()
{
    static std::function<void(const std::wstring&)> s;
    return s;
}

// UTF-8 for standard output, without depending on the process locale.
std::string toUtf8(const std::wstring& w)
{
    std::string out;
    for (wchar_t wc : w) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

void printToCommandLine(const std::wstring& text)
{
    if (sink()) {
        sink()(text);
        return;
    }
    const std::string s = toUtf8(text);
    std::fwrite(s.data(), 1, s.size(), stdout);
}

void setCommandLineSink(std::function<void(const std::wstring&)> s) { sink() = std::move(s); }

} // namespace cad
