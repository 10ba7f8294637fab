/*
 * Converts texts between a drawing file's bytes and wide strings. Decoding first turns the bytes
 * into characters and then replaces the escapes, while encoding goes character by character and
 * chooses between plain bytes, caret notation and a "\U+" escape. The constructor settles the
 * encoding once, and both directions use it from then on. The encoder escapes whatever unescape
 * would otherwise take for an escape, so the two have to change together.
 */
#include "host/dxf/DxfTextCodec.h"

#include "host/platform/CodePage.h"

#include <algorithm>

namespace cad {

namespace {

struct CodePageName {
    std::string_view dxf;
    const char* iconv;
};

// The names on the left are in upper case because iconvNameOf compares them with an upper-case
// copy of the file's name.
constexpr CodePageName kCodePages[] = {
    {"ANSI_874", "CP874"},   {"ANSI_932", "CP932"},   {"ANSI_936", "CP936"},   {"ANSI_949", "CP949"},
    {"ANSI_950", "CP950"},   {"ANSI_1250", "CP1250"}, {"ANSI_1251", "CP1251"}, {"ANSI_1252", "CP1252"},
    {"ANSI_1253", "CP1253"}, {"ANSI_1254", "CP1254"}, {"ANSI_1255", "CP1255"}, {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"}, {"ANSI_1258", "CP1258"}, {"ANSI_1361", "JOHAB"},  {"DOS437", "CP437"},
    {"DOS850", "CP850"},     {"DOS852", "CP852"},     {"DOS855", "CP855"},     {"DOS857", "CP857"},
    {"DOS860", "CP860"},     {"DOS861", "CP861"},     {"DOS863", "CP863"},     {"DOS864", "CP864"},
    {"DOS865", "CP865"},     {"DOS866", "CP866"},     {"DOS869", "CP869"},     {"DOS932", "CP932"},
    {"ISO8859-1", "ISO-8859-1"}, {"ISO8859-2", "ISO-8859-2"}, {"ISO8859-5", "ISO-8859-5"},
    {"ISO8859-7", "ISO-8859-7"}, {"GB2312", "CP936"}, {"BIG5", "CP950"}, {"KSC5601", "CP949"},
};

// The code pages "\M+n" names, n = 1 ... 5.
constexpr const char* kMultiByteCodePages[] = {"CP932", "CP950", "CP949", "JOHAB", "CP936"};

int hexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// The value of four hex digits at text[pos], or -1.
int hex4(std::wstring_view text, std::size_t pos)
{
    // Checked before any digit is read, so callers may pass a position near or past the end of the
    // text.
    if (pos + 4 > text.size())
        return -1;
    int v = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

bool isHighSurrogate(int c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(int c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The decoded text with its escapes replaced.
std::wstring unescape(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // The length test covers all seven characters of "\U+XXXX", which also makes the reads at
        // i + 1 and i + 2 valid. Without four hex digits the backslash falls through and is kept
        // as text.
        if (c == L'\\' && i + 7 <= text.size() && text[i + 2] == L'+' && (text[i + 1] == L'U' || text[i + 1] == L'u')) {
            int v = hex4(text, i + 3);
            if (v >= 0) {
                // Moves to the last digit; the loop's own step then goes past it.
                i += 6;
                // A high surrogate is joined with the escape right after it. If no low surrogate
                // follows, the value is kept as it stands and the next escape is read on its own.
                if (isHighSurrogate(v) && i + 7 < text.size() && text[i + 1] == L'\\' && text[i + 3] == L'+') {
                    const int low = hex4(text, i + 4);
                    if (isLowSurrogate(low)) {
                        // For "\U+D83D\U+DE00" this gives 0x10000 + (0x3D << 10) + 0x200 =
                        // 0x1F600, a value that needs a wchar_t wider than 16 bits.
                        v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
                        i += 7;
                    }
                }
                out.push_back(static_cast<wchar_t>(v));
                continue;
            }
        }
        if (c == L'\\' && i + 8 <= text.size() && text[i + 2] == L'+' && (text[i + 1] == L'M' || text[i + 1] == L'm') &&
            text[i + 3] >= L'1' && text[i + 3] <= L'5') {
            // The digit after the plus picks the code page and the next four give the lead and
            // trail byte: "\M+5B0A1" becomes the bytes B0 A1 read in CP936. The step of 7 and the
            // loop's own make up the eight characters.
            const int v = hex4(text, i + 4);
            if (v >= 0) {
                const char bytes[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
                out += fromCodePage(kMultiByteCodePages[text[i + 3] - L'1'], std::string_view(bytes, 2));
                i += 7;
                continue;
            }
        }
        // The control character lies 0x40 below the letter: "^I" is 0x49 - 0x40 = 9, a tab. A
        // caret before anything else stays a caret.
        if (c == L'^' && i + 1 < text.size() && text[i + 1] >= L'@' && text[i + 1] <= L'_') {
            out.push_back(static_cast<wchar_t>(text[i + 1] - L'@'));
            ++i;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

void appendHex4(std::string& out, unsigned v)
{
    static const char digits[] = "0123456789ABCDEF";
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(digits[(v >> shift) & 0xF]);
}

// Characters above the basic plane as the UTF-16 surrogate pair; what is no
// character at all as the replacement character.
void appendEscape(std::string& out, std::uint32_t c)
{
    // Done first, so that the replacement character takes the four-digit path below.
    if (c > 0x10FFFF)
        c = 0xFFFD;
    if (c <= 0xFFFF)
        return appendHex4(out, c);
    // The reverse of the sum in unescape: 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D
    // and whose lower ten bits 0x200 give DE00.
    const std::uint32_t v = c - 0x10000;
    appendHex4(out, 0xD800 + (v >> 10));
    appendHex4(out, 0xDC00 + (v & 0x3FF));
}

// Whether a byte followed by the rest of the text reads as the start of an
// escape. The byte may be the trail byte of a double-byte character: readers
// that look for escapes in the bytes would take it for one too.
bool beginsEscape(char byte, std::wstring_view rest)
{
    // The hex digits are not looked at, so "\U+zz" is escaped too, as "\U+005CU+zz". Decoding
    // gives the same text back, since unescape does not read its own output again.
    if (byte == '\\') {
        const std::wstring_view next = rest.substr(0, 2);
        return next == L"U+" || next == L"u+" || next == L"M+" || next == L"m+";
    }
    return byte == '^' && !rest.empty() && rest[0] >= L'@' && rest[0] <= L'_';
}

} // namespace

std::string DxfTextCodec::iconvNameOf(std::string_view codePageName)
{
    std::string upper(codePageName);
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // bytes above 0x7F would give where char is signed.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const CodePageName& cp : kCodePages)
        if (cp.dxf == upper)
            return cp.iconv;
    return std::string();
}

DxfTextCodec::DxfTextCodec(std::string_view acadVersion, std::string_view codePageName)
{
    // AC1021 and later versions sort after "AC1021" as text.
    utf8_ = acadVersion.size() >= 6 && acadVersion.substr(0, 2) == "AC" && acadVersion >= "AC1021";
    // For a UTF-8 file the code page name is not looked at.
    iconvName_ = utf8_ ? "UTF-8" : iconvNameOf(codePageName);
    if (iconvName_.empty())
        iconvName_ = "CP936";
    // Code page 936 has the euro sign at 0x80, which GBK readers other than
    // Windows' (Python's, ezdxf's) lack.
    euroByteUnread_ = iconvName_ == "CP936";
}

void DxfTextCodec::decodeTo(std::string_view bytes, std::wstring& out) const
{
    // Pure ASCII is widened byte by byte without a call to the converter, and assign can use the
    // room out already has.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        out.assign(bytes.begin(), bytes.end());
    else
        out = fromCodePage(iconvName_, bytes);
    // Each escape begins with one of these two characters, so other texts skip the second pass.
    // Searching after the conversion matters: a trail byte 0x5C is by now part of its character
    // and cannot pass for a backslash.
    if (out.find_first_of(L"\\^") != std::wstring::npos)
        out = unescape(out);
}

std::wstring DxfTextCodec::decode(std::string_view bytes) const
{
    std::wstring out;
    decodeTo(bytes, out);
    return out;
}

std::string DxfTextCodec::bytesOf(wchar_t c) const
{
    // iconv writes UTF-8 even for numbers beyond Unicode.
    if (static_cast<std::uint32_t>(c) > 0x10FFFF)
        return std::string();
    std::string bytes = characterInCodePage(iconvName_, c);
    // Clearing the byte makes encodeTo write the euro sign as "\U+20AC".
    if (euroByteUnread_ && bytes == "\x80")
        bytes.clear();
    return bytes;
}

// Appends to out without clearing it, unlike decodeTo, which replaces what out holds.
void DxfTextCodec::encodeTo(std::wstring_view text, std::string& out) const
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        // Empty at the last character, where i + 1 equals the size and substr is still valid.
        const std::wstring_view rest = text.substr(i + 1);
        // Caret notation as unescape reads it: a tab, 9, becomes "^" and 9 + 0x40 = "I".
        if (c < 0x20) {
            out.push_back('^');
            out.push_back(static_cast<char>(c + '@'));
        } else if (c < 0x80) {
            if (beginsEscape(static_cast<char>(c), rest))
                appendHex4(out, c);
            else
                out.push_back(static_cast<char>(c));
        } else if (const std::string bytes = bytesOf(text[i]); !bytes.empty() && !beginsEscape(bytes.back(), rest)) {
            out += bytes;
        } else {
            // Reached when the code page lacks the character, or when its last byte together with
            // the text after it would read as an escape.
            appendEscape(out, c);
        }
    }
}

std::string DxfTextCodec::encode(std::wstring_view text) const
{
    std::string out;
    out.reserve(text.size());
    encodeTo(text, out);
    return out;
}

} // namespace cad
