/*
 * Cuts a drawing text into groups of a code and a value. The constructor decides between binary
 * and ASCII, and next() then passes each call to the matching reader, which moves pos_ forward. An
 * ASCII group takes two lines, whose ends come from a bit mask of line feeds kept from one call to
 * the next. The end of the text and a fault are both remembered, so later calls return false;
 * seek() lifts the first but not the second.
 */
#include "host/dxf/DxfTokenizer.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cad {

namespace {

// One bit for each byte in a 64-bit mask. It must also stay a power of two, since lineFeedFrom
// rounds offsets down by masking.
constexpr std::size_t kLineFeedBlock = 64;

// A bit for each line feed among the bytes of the block that begins at `at`.
std::uint64_t lineFeedBits(std::string_view text, std::size_t at)
{
    const char* p = text.data() + at;
    const std::size_t n = std::min(kLineFeedBlock, text.size() - at);
#if defined(__SSE2__)
    // Only a full block is loaded 16 bytes at a time. The shorter block at the end goes through
    // the plain loop, so nothing past the text is read.
    if (n == kLineFeedBlock) {
        const __m128i feed = _mm_set1_epi8('\n');
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < kLineFeedBlock; k += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
            // Each load gives 16 bits, widened to 64 before the shift because k goes up to 48.
            bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed))))
                    << k;
        }
        return bits;
    }
#endif
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < n; ++k)
        bits |= static_cast<std::uint64_t>(p[k] == '\n') << k;
    return bits;
}

} // namespace

std::string_view dxfTrimmed(std::string_view value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t first = 0, last = value.size();
    while (first < last && blank(value[first]))
        ++first;
    while (last > first && blank(value[last - 1]))
        --last;
    return value.substr(first, last - first);
}

std::string dxfUpperName(std::string_view value)
{
    std::string out(value);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

Handle dxfHandle(std::string_view value)
{
    const std::string_view text = dxfTrimmed(value);
    std::uint64_t handle = 0;
    // Sixteen hexadecimal digits fill 64 bits exactly.
    if (text.empty() || text.size() > 16)
        return Handle();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), handle, 16);
    // The digits must use up the whole text: "1A" gives 26, "1AG" the null handle.
    return ec == std::errc() && end == text.data() + text.size() ? Handle(handle) : Handle();
}

DxfTokenizer::DxfTokenizer(std::string_view text) : text_(text)
{
    // Only the first part of the sentinel decides. A file with this title but a damaged rest is
    // thus reported by the binary reader instead of being read as lines.
    static constexpr std::string_view kBinaryTitle = DxfBinaryTokenizer::kSentinel.substr(0, 18);
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    binary_ = text.starts_with(kBinaryTitle);
    if (!binary_)
        pos_ = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    else if (binaryTokenizer_.start(text))
        pos_ = binaryTokenizer_.firstGroupOffset();
    else
        fail(binaryTokenizer_.errorOffset(), binaryTokenizer_.errorMessage());
}

bool DxfTokenizer::fail(std::uint32_t position, const std::wstring& message)
{
    failed_ = true;
    errorPosition_ = position;
    message_ = message;
    return false;
}

std::wstring DxfTokenizer::where(std::uint32_t position) const
{
    return (binary_ ? L"byte " : L"line ") + std::to_wstring(position);
}

void DxfTokenizer::seek(const Mark& mark)
{
    // The line feed mask needs no reset, as it is tied to its block's offset and not to the
    // reading position.
    pos_ = mark.offset;
    line_ = mark.line;
    ended_ = false;
}

bool DxfTokenizer::next(DxfRawGroup& group)
{
    if (ended_ || failed_)
        return false;
    do {
        if (!(binary_ ? nextBinary(group) : nextText(group))) {
            ended_ = true;
            return false;
        }
    } while (group.code == 999);
    // The EOF group itself is still handed out; only the call after it returns false.
    ended_ = group.code == 0 && dxfTrimmed(group.value) == "EOF";
    return true;
}

bool DxfTokenizer::nextBinary(DxfRawGroup& group)
{
    if (pos_ >= text_.size())
        return false;
    return binaryTokenizer_.next(pos_, group) || fail(binaryTokenizer_.errorOffset(), binaryTokenizer_.errorMessage());
}

bool DxfTokenizer::nextLine(std::string_view& line)
{
    if (pos_ >= text_.size())
        return false;
    const std::size_t length = lineFeedFrom(pos_) - pos_;
    line = std::string_view(text_.data() + pos_, length);
    if (length > 0 && line.back() == '\r')
        line.remove_suffix(1);
    // Steps over the line feed. After a last line without one, pos_ ends one past the size, which
    // is why the end tests use >=.
    pos_ += length + 1;
    ++line_;
    return true;
}

std::size_t DxfTokenizer::lineFeedFrom(std::size_t from)
{
    while (from < text_.size()) {
        // Blocks start at multiples of 64, so the initial SIZE_MAX matches none and the first call
        // fills the mask.
        const std::size_t block = from & ~(kLineFeedBlock - 1);
        if (block != blockStart_) {
            blockStart_ = block;
            lineFeeds_ = lineFeedBits(text_, block);
        }
        // The shift drops the line feeds before `from`. With from = 70 the block is 64; a line
        // feed at 75 is bit 11, bit 5 after the shift, and 70 + 5 = 75.
        if (const std::uint64_t bits = lineFeeds_ >> (from - block))
            return from + static_cast<std::size_t>(std::countr_zero(bits));
        from = block + kLineFeedBlock;
    }
    return text_.size();
}

// False at the end of the text (blank lines at its end included) and at a fault.
bool DxfTokenizer::nextText(DxfRawGroup& group)
{
    std::string_view codeText;
    if (!nextLine(codeText))
        return false;
    // nextLine has already counted the line, so the first line is number 1.
    const std::uint32_t codeLine = line_;
    const std::string_view trimmed = dxfTrimmed(codeText);
    if (trimmed.empty() && pos_ >= text_.size())
        return false;
    int code = 0;
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), code);
    // from_chars stops at the first character that does not fit, so comparing the end rejects
    // codes such as "0.5". A minus sign is accepted, a plus sign is not.
    if (ec != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty())
        return fail(codeLine, L"a group code was expected, not \"" +
                                  std::wstring(trimmed.begin(), trimmed.begin() + std::min<std::size_t>(trimmed.size(), 40)) +
                                  L"\"");
    if (!nextLine(group.value))
        return fail(codeLine, L"the file ends after group code " + std::to_wstring(code) +
                                  L" without its value (truncated file)");
    group.code = code;
    group.position = codeLine;
    return true;
}

} // namespace cad
