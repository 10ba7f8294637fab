#include "host/dxf/DxfSectionIndex.h"

#include <charconv>
#include <cstring>

namespace cad {

namespace {

// A line as the tokenizer takes it: without its line feed and one carriage
// return before it, trimmed of blanks; `next` is where the line after it
// begins.
struct FileLine {
    std::string_view content;
    std::size_t next = 0;
};

// False past the end of the text.
bool fileLineAt(std::string_view text, std::size_t at, FileLine& line)
{
    if (at >= text.size())
        return false;
    const char* begin = text.data() + at;
    const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', text.size() - at));
    const std::size_t length = newline ? static_cast<std::size_t>(newline - begin) : text.size() - at;
    std::string_view content(begin, length);
    if (!content.empty() && content.back() == '\r')
        content.remove_suffix(1);
    line = FileLine{dxfTrimmed(content), at + length + 1};
    return true;
}

bool isGroupCode(std::string_view line, int wanted)
{
    int code = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), code);
    return ec == std::errc() && end == line.data() + line.size() && !line.empty() && code == wanted;
}

// Where the line holding the byte at `at` begins.
std::size_t lineBeginning(std::string_view text, std::size_t at)
{
    const auto* newline = static_cast<const char*>(::memrchr(text.data(), '\n', at));
    return newline ? static_cast<std::size_t>(newline - text.data()) + 1 : 0;
}

// The offset of the "0" of the first group 0 ENDSEC from `from` on, and in
// `after` where the line after it begins; npos when there is none.
std::size_t findSectionEnd(std::string_view text, std::size_t from, std::size_t& after)
{
    static constexpr std::string_view kWord = "ENDSEC";
    for (std::size_t pos = from; pos < text.size();) {
        const void* hit = ::memmem(text.data() + pos, text.size() - pos, kWord.data(), kWord.size());
        if (!hit)
            break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        pos = at + 1;
        const std::size_t start = lineBeginning(text, at);
        FileLine word, zero;
        if (start <= from || !fileLineAt(text, start, word) || word.content != kWord)
            continue;
        const std::size_t zeroStart = lineBeginning(text, start - 1);
        if (zeroStart >= from && fileLineAt(text, zeroStart, zero) && isGroupCode(zero.content, 0)) {
            after = word.next;
            return zeroStart;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool DxfSectionIndex::readSectionHead(std::string_view text, std::size_t& at)
{
    FileLine zero, word, code, name;
    if (!fileLineAt(text, at, zero) || !isGroupCode(zero.content, 0) || !fileLineAt(text, zero.next, word) ||
        word.content != "SECTION" || !fileLineAt(text, word.next, code) || !isGroupCode(code.content, 2) ||
        !fileLineAt(text, code.next, name))
        return false;
    sections_.push_back(DxfSectionScan::Section{dxfUpperName(name.content), DxfTokenizer::Mark{at, 0}, 0});
    at = name.next;
    return true;
}

bool DxfSectionIndex::find(std::string_view text)
{
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    sections_.clear();
    if (text.starts_with(DxfBinaryTokenizer::kSentinel.substr(0, 18)))
        return false;
    std::size_t at = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    for (;;) {
        // What ends the file: nothing more, one blank line, or "0 EOF".
        FileLine zero, word;
        if (!fileLineAt(text, at, zero) || (zero.content.empty() && zero.next >= text.size()))
            return true;
        if (isGroupCode(zero.content, 0) && fileLineAt(text, zero.next, word) && word.content == "EOF")
            return true;
        if (!readSectionHead(text, at))
            return false;
        DxfSectionScan::Section& section = sections_.back();
        section.end = findSectionEnd(text, at, at);
        if (section.end == std::string_view::npos)
            return false;
    }
}

} // namespace cad
