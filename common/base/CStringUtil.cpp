/*
 * Text helpers without shared state: splitting and joining, replacement, numbers at the start,
 * middle or end of a text, comparison, and conversion to and from the host's ANSI bytes. The digit
 * methods accept only 0 to 9 and take the numeric value from CConvertUtil. IncreaseNumber counts
 * on the characters themselves instead, so the length of the number does not limit it.
 */
#include "common/base/CStringUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/BaseSupport.h"
#include "host/platform/CodePage.h"

#include <algorithm>
#include <cstring>
#include <locale.h>
#include <wctype.h>

namespace {

// Letters of every script (CJK ideographs included), whatever the process
// locale is.
bool IsLetter(wchar_t c)
{
    // Created once, on the first call, and kept for the life of the process. If the system cannot
    // provide this locale, the test falls back to the process locale.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale ? iswalpha_l(static_cast<wint_t>(c), locale) != 0 : iswalpha(static_cast<wint_t>(c)) != 0;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsNameCharacter(wchar_t c)
{
    return IsLetter(c) || IsDigit(c) || base_support::IsBlank(c);
}

size_t TrailingDigitCount(const std::wstring& text)
{
    const auto it = std::find_if_not(text.rbegin(), text.rend(), IsDigit);
    return static_cast<size_t>(it - text.rbegin());
}

// A decimal digit text plus one, as long as it needs to be: 009 -> 010, 99 -> 100.
std::wstring IncrementDigits(std::wstring digits)
{
    // Carries from the right: in 199 both nines become 0 and the 1 becomes 2, giving 200. The loop
    // runs out only when every digit was 9, and then a 1 goes in front. An empty text would give
    // 1, so the caller rules it out first.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != L'9') {
            ++*it;
            return digits;
        }
        *it = L'0';
    }
    return L'1' + digits;
}

unsigned char FoldAscii(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

CStringUtil::~CStringUtil() = default;

// The end of the text is trimmed before the search. With the separator *, a**b gives a and b, and
// with keepEmpty also the empty part between them. A text without the separator is one part; a
// text that is empty after trimming gives none, even with keepEmpty.
void CStringUtil::Split(const std::wstring& text, const std::wstring& separator, std::vector<std::wstring>& parts,
                        bool keepEmpty)
{
    parts.clear();
    const std::wstring copy = base_support::TrimEnd(text);
    if (separator.empty() || copy.find(separator) == std::wstring::npos) {
        if (!copy.empty())
            parts.push_back(copy);
        return;
    }
    for (size_t start = 0;;) {
        const size_t found = copy.find(separator, start);
        std::wstring piece = copy.substr(start, found == std::wstring::npos ? std::wstring::npos : found - start);
        if (keepEmpty || !piece.empty())
            parts.push_back(std::move(piece));
        if (found == std::wstring::npos)
            return;
        start = found + separator.size();
    }
}

// Empty lines inside the text are kept, but a final line break adds none: a, CR LF, CR LF, b gives
// three lines, while a and LF gives one.
std::vector<std::wstring> CStringUtil::SplitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::wstring CStringUtil::Join(const std::vector<std::wstring>& parts, const std::wstring& separator)
{
    std::wstring joined;
    for (const auto& part : parts)
        joined += part + separator;
    // The loop leaves a separator after the last part. This strips all trailing characters that
    // occur in the separator, so empty parts at the end vanish too: a and an empty part joined
    // with a comma give just a.
    if (!separator.empty())
        joined.erase(joined.find_last_not_of(separator) + 1);
    return joined;
}

std::wstring CStringUtil::Replace(const std::wstring& text, const std::wstring& find, const std::wstring& replaceWith)
{
    std::wstring result = text;
    if (find.empty())
        return result;
    // When the replacement contains the searched text, the search resumes behind it, or replacing
    // a with aa would never end. Otherwise it steps back to catch matches formed by the
    // replacement: removing ab from aabb leaves ab, which is found at 0 and removed as well.
    const bool endless = replaceWith.find(find) != std::wstring::npos;
    for (size_t at = result.find(find); at != std::wstring::npos;) {
        result.replace(at, find.size(), replaceWith);
        // Text before the replaced occurrence held no occurrence, so a new one
        // can start at most find.size() - 1 characters before the replacement.
        const size_t from = endless ? at + replaceWith.size() : at - std::min(at, find.size() - 1);
        at = result.find(find, from);
    }
    return result;
}

std::wstring CStringUtil::TrimRight(const std::wstring& text)
{
    return base_support::TrimEnd(text, base_support::kWhiteSpace);
}

// An empty text starts with nothing here, not even with an empty prefix, which starts_with alone
// would accept.
bool CStringUtil::StartWith(const std::wstring& text, const std::wstring& prefix)
{
    return !text.empty() && text.starts_with(prefix);
}

// Either slash separates, and neither output keeps it: /d/a.dwg gives /d and a.dwg. Without a
// separator both outputs stay untouched.
bool CStringUtil::GetFileName(const std::wstring& path, std::wstring& folder, std::wstring& name)
{
    const size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return false;
    folder = path.substr(0, separator);
    name = path.substr(separator + 1);
    return true;
}

// Without a digit the answer is the text's length, not -1.
int CStringUtil::GetFirstDigitIndex(const std::wstring& text)
{
    return static_cast<int>(std::find_if(text.begin(), text.end(), IsDigit) - text.begin());
}

// Takes the leading run of letters, digits and blanks, up to the first other character: AB12-3
// gives AB12. A text made only of such characters gives an empty result, unlike GetNumberFromEnd,
// which then returns the whole text.
void CStringUtil::GetNumberFromStart(const std::wstring& text, std::wstring& out)
{
    const auto other = std::find_if_not(text.begin(), text.end(), IsNameCharacter);
    out = other == text.end() ? std::wstring() : std::wstring(text.begin(), other);
}

void CStringUtil::GetNumberFromEnd(const std::wstring& text, std::wstring& out)
{
    const auto other = std::find_if_not(text.rbegin(), text.rend(), IsNameCharacter);
    out = std::wstring(other.base(), text.end());
}

// P-007 gives the prefix P-, the number 7 and the digit count 3; the count preserves the width
// that the number loses. Without trailing digits the prefix is the whole text and both numbers are
// 0.
bool CStringUtil::GetDigitalFromEnd(const std::wstring& text, std::wstring& prefix, int& number, int& digitCount)
{
    const size_t count = TrailingDigitCount(text);
    prefix = text.substr(0, text.size() - count);
    digitCount = static_cast<int>(count);
    number = count == 0 ? 0 : CConvertUtil::ToLong(text.substr(text.size() - count));
    return count > 0;
}

bool CStringUtil::GetDigitFromEnd(const std::wstring& text, int& number)
{
    std::wstring prefix;
    int digitCount = 0;
    return GetDigitalFromEnd(text, prefix, number, digitCount);
}

// Splits around the first run of digits: ab12cd34 gives ab, 12 and cd34. Without a digit the whole
// text is the prefix, the number is 0 and the suffix is empty.
void CStringUtil::GetNumberFromMiddle(const std::wstring& text, std::wstring& prefix, int& number,
                                      std::wstring& suffix)
{
    prefix.clear();
    suffix.clear();
    number = 0;
    const auto start = std::find_if(text.begin(), text.end(), IsDigit);
    prefix.assign(text.begin(), start);
    if (start == text.end())
        return;
    const auto end = std::find_if_not(start, text.end(), IsDigit);
    number = CConvertUtil::ToLong(std::wstring(start, end));
    suffix.assign(end, text.end());
}

// Zero padding survives and the width grows only when needed: P-009 becomes P-010 and P-99 becomes
// P-100. Without trailing digits out is left untouched.
bool CStringUtil::IncreaseNumber(const std::wstring& text, std::wstring& out)
{
    const size_t count = TrailingDigitCount(text);
    if (count == 0)
        return false;
    const size_t start = text.size() - count;
    out = text.substr(0, start) + IncrementDigits(text.substr(start));
    return true;
}

bool CStringUtil::IncreaseNumber(std::wstring& text)
{
    std::wstring increased;
    if (!IncreaseNumber(text, increased))
        return false;
    text = std::move(increased);
    return true;
}

// Orders by value and not by text: P-9 comes before P-10, because the tails 9 and 10 are compared
// as numbers.
int CStringUtil::CompareNumber(const std::wstring& a, const std::wstring& b)
{
    std::wstring endA, endB;
    GetNumberFromEnd(a, endA);
    GetNumberFromEnd(b, endB);
    const std::int32_t valueA = CConvertUtil::ToLong(endA), valueB = CConvertUtil::ToLong(endB);
    return valueA < valueB ? -1 : valueA > valueB ? 1 : 0;
}

int CStringUtil::CompareNoCase(const std::wstring& a, const std::wstring& b)
{
    const std::string bytesA = cad::toAnsi(a), bytesB = cad::toAnsi(b);
    const size_t common = std::min(bytesA.size(), bytesB.size());
    bool trailByte = false;
    for (size_t i = 0; i < common; ++i) {
        // Unsigned values put bytes above 127 after ASCII whether or not char is signed.
        unsigned char byteA = static_cast<unsigned char>(bytesA[i]);
        unsigned char byteB = static_cast<unsigned char>(bytesB[i]);
        // The second byte of a Chinese character may look like an ASCII
        // letter; only single-byte letters are folded.
        if (!trailByte) {
            byteA = FoldAscii(byteA);
            byteB = FoldAscii(byteB);
        }
        if (byteA != byteB)
            return byteA < byteB ? -1 : 1;
        // Testing one side is enough, since both bytes are equal here. A byte just treated as a
        // trail byte cannot also start a new character.
        trailByte = !trailByte && cad::isAnsiLeadByte(byteA);
    }
    return bytesA.size() < bytesB.size() ? -1 : bytesA.size() > bytesB.size() ? 1 : 0;
}

std::unique_ptr<char[]> CStringUtil::WideCharsToChars(const std::wstring& text)
{
    const std::string bytes = cad::toAnsi(text);
    // make_unique fills the array with zeros, so the extra element is the terminator.
    auto chars = std::make_unique<char[]>(bytes.size() + 1);
    std::memcpy(chars.get(), bytes.data(), bytes.size());
    return chars;
}

void CStringUtil::CharsToWideChars(const char* text, int length, std::unique_ptr<wchar_t[]>& out, int& outLength)
{
    // A length of zero or less means that the text is zero-terminated and is measured here; a null
    // text counts as empty. outLength leaves out the terminator that the buffer still holds.
    const size_t size = !text ? 0 : length > 0 ? static_cast<size_t>(length) : std::strlen(text);
    const std::wstring wide = cad::fromAnsi(std::string_view(text ? text : "", size));
    outLength = static_cast<int>(wide.size());
    out = std::make_unique<wchar_t[]>(wide.size() + 1);
    std::copy(wide.begin(), wide.end(), out.get());
}
