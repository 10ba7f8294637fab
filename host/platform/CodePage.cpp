/*
 * Converts text between wchar_t strings and byte encodings, with iconv doing the work. The public
 * conversions choose an encoding name and, except for characterInCodePage, pass through fromWide
 * or toWideFrom, which pick the replacement for bad input and call Converter::run. Converters are
 * opened once for each pair of names in a thread and then reused, so run clears their state before
 * it starts. Only decodeText works in pieces, with the session's signals looked at between them.
 */
#include "host/platform/CodePage.h"

#include "host/platform/SessionSignals.h"

#include <bit>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <utility>

namespace cad {

namespace {

constexpr const char* kWideName = "WCHAR_T";
// The byte order is named outright because iconv may put a byte-order mark before the output of
// plain "UTF-16".
constexpr const char* kUtf16Name = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr const char* kGbkName = "CP936";
constexpr const char* kUtf8Name = "UTF-8";
constexpr char32_t kReplacementChar = 0xFFFD;
// The most of a file's text decoded at once before the session's signals
// are looked at again.
constexpr size_t kDecodedPiece = size_t{4} << 20;

const char* iconvName(CodePage codePage)
{
    // Both ansi and oem end up as GBK.
    return codePage == CodePage::utf8 ? kUtf8Name : kGbkName;
}

// What a conversion writes for input it cannot convert, and how far it skips.
struct Recovery {
    std::string replacement;
    // In bytes of input, so it must be the size of one source unit to keep the reading aligned.
    size_t skip;
};

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as -1, not null; run then gives empty text and leaves the
    // replaced flag alone.
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // inPieces: a long input goes to the converter in pieces, and the
    // session's signals are looked at between them (never within a piece).
    std::string run(std::string_view input, const Recovery& recovery, bool* replaced, bool inPieces = false)
    {
        std::string out;
        if (!valid())
            return out;
        // Puts the reused converter back in its initial state, whatever the previous input left in
        // it.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Only a first guess: 10 ASCII bytes get 36 bytes of room but need 40 as 4-byte wchar_t,
        // so E2BIG doubles it to 72.
        out.resize(input.size() * 2 + 16);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        // Without pieces the first piece is the whole input, so no checkpoint is reached.
        const size_t pieceSize = inPieces ? kDecodedPiece : input.size();
        size_t pieceLeft = 0;
        size_t used = 0;
        while (inLeft > 0) {
            if (pieceLeft == 0) {
                if (in != input.data())
                    SessionSignals::checkpoint();
                pieceLeft = std::min(inLeft, pieceSize);
            }
            const bool last = pieceLeft == inLeft;
            const size_t before = pieceLeft;
            char* outPtr = out.data() + used;
            size_t outLeft = out.size() - used;
            const size_t rc = iconv(cd_, &in, &pieceLeft, &outPtr, &outLeft);
            // iconv has already moved the input pointer and lowered pieceLeft; inLeft follows by
            // the bytes consumed, even when the call stopped on an error.
            inLeft -= before - pieceLeft;
            used = out.size() - outLeft;
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // A character cut at the end of a piece is whole in the next.
            if (errno == EINVAL && !last) {
                // The cut character's bytes are still counted in inLeft, so the next piece starts
                // at its first byte.
                pieceLeft = 0;
                continue;
            }
            // EILSEQ: a bad unit to skip; EINVAL: an incomplete sequence at the end.
            const size_t skip = errno == EILSEQ ? std::min(recovery.skip, inLeft) : inLeft;
            // Drops the unused tail first, so that the replacement directly follows the converted
            // text; then makes room for the rest.
            out.resize(used);
            out += recovery.replacement;
            used = out.size();
            out.resize(used + inLeft * 2 + 16);
            in += skip;
            inLeft -= skip;
            // A skip may reach past the end of the piece; pieceLeft must stop at 0 rather than
            // wrap around.
            pieceLeft -= std::min(skip, pieceLeft);
            if (replaced)
                *replaced = true;
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
};

Converter& converter(const char* to, const char* from)
{
    // One cache per thread, since a converter carries state and two threads must not use it at
    // once. The keys are string copies, so a caller's name need not outlive the call.
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> cache;
    auto& slot = cache[{to, from}];
    if (!slot)
        slot = std::make_unique<Converter>(to, from);
    return *slot;
}

std::string_view bytesOf(std::wstring_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

std::wstring wideFromBytes(const std::string& bytes)
{
    // Copied rather than cast, because the bytes of a std::string need not be aligned for wchar_t.
    std::wstring out(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(wchar_t));
    return out;
}

std::string encodedReplacement(const char* to)
{
    if (std::string_view(to) == kUtf8Name)
        return "\xEF\xBF\xBD";
    if (std::string_view(to) == kUtf16Name) {
        const char16_t unit = static_cast<char16_t>(kReplacementChar);
        return std::string(reinterpret_cast<const char*>(&unit), sizeof unit);
    }
    // GBK has no U+FFFD to write.
    return "?";
}

std::string fromWide(const char* to, std::wstring_view text, bool* replaced)
{
    // run only ever sets the flag to true, so it has to be cleared here.
    if (replaced)
        *replaced = false;
    return converter(to, kWideName).run(bytesOf(text), {encodedReplacement(to), sizeof(wchar_t)}, replaced);
}

std::wstring toWideFrom(const char* from, std::string_view bytes, size_t unit, bool inPieces = false)
{
    const wchar_t replacement = static_cast<wchar_t>(kReplacementChar);
    const Recovery recovery{std::string(reinterpret_cast<const char*>(&replacement), sizeof(wchar_t)), unit};
    return wideFromBytes(converter(kWideName, from).run(bytes, recovery, nullptr, inPieces));
}

} // namespace

std::string toUtf8(std::wstring_view text)
{
    return fromWide(kUtf8Name, text, nullptr);
}

std::wstring fromUtf8(std::string_view bytes)
{
    return toWideFrom(kUtf8Name, bytes, 1);
}

std::string toAnsi(std::wstring_view text, bool* usedDefaultChar)
{
    return fromWide(kGbkName, text, usedDefaultChar);
}

std::wstring fromAnsi(std::string_view bytes)
{
    return toWideFrom(kGbkName, bytes, 1);
}

std::string toMultiByte(CodePage codePage, std::wstring_view text, bool* usedDefaultChar)
{
    return fromWide(iconvName(codePage), text, usedDefaultChar);
}

std::wstring toWide(CodePage codePage, std::string_view bytes)
{
    return toWideFrom(iconvName(codePage), bytes, 1);
}

bool isAnsiLeadByte(unsigned char byte)
{
    // 0x80 is the single-byte euro sign and 0xFF starts nothing. The second byte may look like
    // ASCII, such as 0x5C, the backslash, so scanners have to step over it.
    return byte >= 0x81 && byte <= 0xFE;
}

std::wstring fromCodePage(const std::string& iconvName, std::string_view bytes)
{
    return toWideFrom(iconvName.c_str(), bytes, 1);
}

std::string characterInCodePage(const std::string& iconvName, wchar_t c)
{
    bool lacking = false;
    // With an empty replacement, the flag tells a missing character from a real "?", which comes
    // back as "?".
    std::string bytes = converter(iconvName.c_str(), kWideName).run(bytesOf({&c, 1}), {"", sizeof(wchar_t)}, &lacking);
    return lacking ? std::string() : bytes;
}

std::u16string toUtf16(std::wstring_view text)
{
    const std::string bytes = fromWide(kUtf16Name, text, nullptr);
    // A character outside the basic plane takes two units: U+1F600 arrives as 4 bytes and gives a
    // length of 2.
    std::u16string out(bytes.size() / 2, u'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

std::wstring fromUtf16(std::u16string_view text)
{
    // Bad input is skipped by whole 2-byte units, so an unpaired surrogate does not shift the
    // units after it.
    return toWideFrom(kUtf16Name, {reinterpret_cast<const char*>(text.data()), text.size() * 2}, 2);
}

int wideCharToMultiByte(CodePage codePage, const wchar_t* source, int sourceLength, char* target, int targetSize,
                        bool* usedDefaultChar)
{
    if (!source || sourceLength == 0 || sourceLength < -1 || targetSize < 0 || (targetSize > 0 && !target))
        return 0;
    // With -1, L"ab" converts 3 characters and the result is 3; with an explicit length of 2 no
    // terminator is written.
    const size_t length = sourceLength == -1 ? std::wcslen(source) + 1 : static_cast<size_t>(sourceLength);
    const std::string bytes = toMultiByte(codePage, {source, length}, usedDefaultChar);
    const int needed = static_cast<int>(bytes.size());
    if (targetSize == 0)
        return needed;
    // Nothing is written in this case, not even the part that would fit.
    if (targetSize < needed)
        return 0;
    std::memcpy(target, bytes.data(), bytes.size());
    return needed;
}

int multiByteToWideChar(CodePage codePage, const char* source, int sourceLength, wchar_t* target, int targetSize)
{
    if (!source || sourceLength == 0 || sourceLength < -1 || targetSize < 0 || (targetSize > 0 && !target))
        return 0;
    const size_t length = sourceLength == -1 ? std::strlen(source) + 1 : static_cast<size_t>(sourceLength);
    // The text is converted in full even when only the size is asked for, so asking first and then
    // converting does the work twice.
    const std::wstring text = toWide(codePage, {source, length});
    const int needed = static_cast<int>(text.size());
    if (targetSize == 0)
        return needed;
    if (targetSize < needed)
        return 0;
    std::wmemcpy(target, text.data(), text.size());
    return needed;
}

bool hasUtf8Bom(std::string_view bytes)
{
    return bytes.starts_with("\xEF\xBB\xBF");
}

std::wstring decodeText(std::string_view bytes, CodePage codePage)
{
    // A file's text may be long: signals are taken between its pieces.
    if (hasUtf8Bom(bytes))
        return toWideFrom(kUtf8Name, bytes.substr(3), 1, true);
    return toWideFrom(iconvName(codePage), bytes, 1, true);
}

} // namespace cad
