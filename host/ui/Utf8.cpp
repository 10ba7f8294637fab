/*
 * Converts one code point at a time in both directions, each wide character standing for a whole
 * code point. Decoding takes the sequence length from the lead byte and gathers six bits from each
 * continuation byte; encoding picks one to four bytes by the size of the code. Bad input costs a
 * replacement character and the conversion goes on, so neither direction reports a failure.
 */
#include "host/ui/Utf8.h"

namespace cad {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// 0 marks a byte that cannot lead a sequence: a continuation byte (0x80 to 0xBF) or 0xF8 and
// above.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

void appendUtf8(std::string& out, char32_t c)
{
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

} // namespace

std::wstring Utf8::toWide(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = sequenceLength(lead);
        if (length == 0 || i + length > utf8.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The shifted mask keeps the lead's payload bits, 0x0F for length 3: E4 B8 AD gives 0x4,
        // then 0x138, then 0x4E2D.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += kReplacement;
            // Only the lead is skipped, so the byte that broke the sequence is read again: E4 41
            // 42 gives U+FFFD, "A", "B".
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += length;
    }
    return out;
}

std::string Utf8::fromWide(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const auto code = static_cast<char32_t>(c);
        appendUtf8(out, code <= 0x10FFFF ? code : char32_t(kReplacement));
    }
    return out;
}

} // namespace cad
