/*
 * Formats wide text by walking the format once and taking each argument as it comes. Formatter
 * copies plain characters, parses each % sequence into a Spec, and lets convert() pick the reader
 * for the argument. Integers, widened to 64 bits, and doubles go through snprintf under the C
 * locale; text, characters and pointers are padded here. The argument list can only be read
 * forwards, so width, precision and value must be taken in the order they stand in the format.
 */
#include "host/platform/Format.h"

#include "host/platform/CodePage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale.h>

namespace cad {

namespace {

enum class IntSize { normal, shortInt, charInt, int64, pointer };
enum class TextKind { standard, narrow, wide };

// One parsed conversion. A width or precision of -1 means that none was given, which differs from
// 0: "%.0f" drops the decimals, "%f" prints six.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    IntSize size = IntSize::normal;
    TextKind text = TextKind::standard;
    wchar_t conversion = 0;

    bool has(char flag) const { return flags.find(flag) != std::string::npos; }

    // The C form of this conversion for a value of the given C length.
    std::string cSpec(const char* length, char conv) const
    {
        // "%-8.3ld" has flags "-", width 8 and precision 3, and with length "ll" it becomes
        // "%-8.3lld".
        std::string s(1, '%');
        s += flags;
        if (width >= 0)
            s += std::to_string(width);
        if (precision >= 0) {
            s += '.';
            s += std::to_string(precision);
        }
        return s + length + conv;
    }
};

// Numbers are formatted as in the "C" locale whatever the process uses.
class CLocaleScope {
public:
    // uselocale switches the calling thread alone and returns what it had, which the destructor
    // puts back.
    CLocaleScope() : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t cLocale()
    {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        // Should the C locale not be had, the global one serves, as uselocale would take a null as
        // a mere query.
        return locale ? locale : LC_GLOBAL_LOCALE;
    }
    locale_t previous_;
};

template <typename T>
std::string cFormat(const std::string& spec, T value)
{
    // The first call only measures; a result of 0, as "%.0d" gives for the value 0, or an error
    // yields empty text.
    const int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n <= 0)
        return {};
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), spec.c_str(), value);
    s.resize(static_cast<size_t>(n));
    return s;
}

void appendAscii(std::wstring& out, const std::string& s)
{
    out.append(s.begin(), s.end());
}

void appendPadded(std::wstring& out, std::wstring_view text, const Spec& spec)
{
    const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    if (text.size() >= width) {
        out += text;
        return;
    }
    // '-' wins over '0', as in C: "%05s" turns "ab" into "000ab", while "%-05s" gives "ab" and
    // three spaces.
    const std::wstring fill(width - text.size(), spec.has('0') && !spec.has('-') ? L'0' : L' ');
    if (spec.has('-')) {
        out += text;
        out += fill;
    } else {
        out += fill;
        out += text;
    }
}

class Formatter {
public:
    // Works on its own copy of the list, which the destructor must end; copying a Formatter is
    // barred so that it is ended once.
    Formatter(const wchar_t* fmt, va_list args) : p_(fmt) { va_copy(args_, args); }
    ~Formatter() { va_end(args_); }
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    std::wstring run()
    {
        const CLocaleScope locale;
        while (*p_) {
            if (*p_ != L'%') {
                out_ += *p_++;
                continue;
            }
            const wchar_t* start = p_++;
            if (*p_ == L'%') {
                out_ += L'%';
                ++p_;
                continue;
            }
            Spec spec = parseSpec();
            // The format ended inside a sequence, so the rest is printed as it stands, from its %
            // on.
            if (!*p_) {
                out_ += start;
                break;
            }
            spec.conversion = *p_++;
            // An unknown conversion takes no value from the list, so the next one reads the
            // argument that stood for it.
            if (!convert(spec))
                out_.append(start, p_);
        }
        return out_;
    }

private:
    int readCount()
    {
        int n = 0;
        while (*p_ >= L'0' && *p_ <= L'9')
            n = n * 10 + (*p_++ - L'0');
        return n;
    }

    Spec parseSpec()
    {
        Spec spec;
        // wcschr also finds the terminating zero, so the end of the format is tested first.
        while (*p_ && std::wcschr(L"-+ #0", *p_))
            spec.flags += static_cast<char>(*p_++);
        if (*p_ == L'*') {
            ++p_;
            const int width = va_arg(args_, int);
            // As in C, a width of -8 from the list means left-aligned in 8.
            if (width < 0)
                spec.flags += '-';
            spec.width = width < 0 ? -width : width;
        } else if (*p_ >= L'0' && *p_ <= L'9') {
            spec.width = readCount();
        }
        if (*p_ == L'.') {
            ++p_;
            if (*p_ == L'*') {
                ++p_;
                const int precision = va_arg(args_, int);
                spec.precision = precision < 0 ? -1 : precision;
            } else {
                // Without digits readCount() gives 0, so "%.f" is "%.0f".
                spec.precision = readCount();
            }
        }
        parseLength(spec);
        return spec;
    }

    // The longer prefixes are tried first, or "I64" would be taken as "I" and leave "64" behind. h
    // and l serve both kinds of conversion: they set the text kind for %s and %c, while l leaves
    // an integer at 32 bits.
    void parseLength(Spec& spec)
    {
        if (std::wcsncmp(p_, L"I64", 3) == 0) {
            p_ += 3;
            spec.size = IntSize::int64;
        } else if (std::wcsncmp(p_, L"I32", 3) == 0) {
            p_ += 3;
        } else if (std::wcsncmp(p_, L"hh", 2) == 0) {
            p_ += 2;
            spec.size = IntSize::charInt;
            spec.text = TextKind::narrow;
        } else if (std::wcsncmp(p_, L"ll", 2) == 0) {
            p_ += 2;
            spec.size = IntSize::int64;
        } else {
            switch (*p_) {
            case L'h':
                spec.size = IntSize::shortInt;
                spec.text = TextKind::narrow;
                break;
            case L'l':
            case L'w':
                spec.text = TextKind::wide;
                break;
            case L'I':
            case L'z':
            case L't':
                spec.size = IntSize::pointer;
                break;
            case L'j':
                spec.size = IntSize::int64;
                break;
            case L'L':
                break;
            default:
                return;
            }
            ++p_;
        }
    }

    // Narrow integers arrive promoted to int, so they are read as int and then cut: 70000 under
    // %hd prints 4464.
    long long readSigned(IntSize size)
    {
        switch (size) {
        case IntSize::int64:
            return va_arg(args_, long long);
        case IntSize::pointer:
            return va_arg(args_, intptr_t);
        case IntSize::shortInt:
            return static_cast<short>(va_arg(args_, int));
        case IntSize::charInt:
            return static_cast<signed char>(va_arg(args_, int));
        case IntSize::normal:
            break;
        }
        return va_arg(args_, int);
    }

    // Reading 32 bits as unsigned before widening keeps the upper half zero, so -1 under %x prints
    // ffffffff and not sixteen f.
    unsigned long long readUnsigned(IntSize size)
    {
        switch (size) {
        case IntSize::int64:
            return va_arg(args_, unsigned long long);
        case IntSize::pointer:
            return va_arg(args_, uintptr_t);
        case IntSize::shortInt:
            return static_cast<unsigned short>(va_arg(args_, unsigned));
        case IntSize::charInt:
            return static_cast<unsigned char>(va_arg(args_, unsigned));
        case IntSize::normal:
            break;
        }
        return va_arg(args_, unsigned);
    }

    // Whether %s / %c of this spec take wide text; %S and %C flip the default.
    static bool isWideText(const Spec& spec, bool upper)
    {
        // A prefix outranks the letter's case: %hS is narrow and %lS is wide.
        if (spec.text == TextKind::standard)
            return !upper;
        return spec.text == TextKind::wide;
    }

    void appendText(const Spec& spec, std::wstring_view text)
    {
        // Precision cuts before the width pads: "%5.2s" turns "abc" into three spaces and "ab".
        if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
            text = text.substr(0, static_cast<size_t>(spec.precision));
        appendPadded(out_, text, spec);
    }

    void convertString(const Spec& spec, bool upper)
    {
        if (isWideText(spec, upper)) {
            // The text must end in a zero even when a precision is given, since its length is
            // taken first.
            const wchar_t* s = va_arg(args_, const wchar_t*);
            appendText(spec, s ? std::wstring_view(s) : std::wstring_view(L"(null)"));
        } else {
            const char* s = va_arg(args_, const char*);
            appendText(spec, s ? fromAnsi(s) : std::wstring(L"(null)"));
        }
    }

    void convertChar(const Spec& spec, bool upper)
    {
        const int value = va_arg(args_, int);
        if (isWideText(spec, upper)) {
            const wchar_t c = static_cast<wchar_t>(value);
            appendPadded(out_, std::wstring_view(&c, 1), spec);
        } else {
            const char c = static_cast<char>(value);
            appendPadded(out_, fromAnsi(std::string_view(&c, 1)), spec);
        }
    }

    bool convert(const Spec& spec)
    {
        const wchar_t c = spec.conversion;
        switch (c) {
        case L'd':
        case L'i':
            appendAscii(out_, cFormat(spec.cSpec("ll", 'd'), readSigned(spec.size)));
            return true;
        case L'u':
        case L'o':
        case L'x':
        case L'X':
            appendAscii(out_, cFormat(spec.cSpec("ll", static_cast<char>(c)), readUnsigned(spec.size)));
            return true;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            appendAscii(out_, cFormat(spec.cSpec("", static_cast<char>(c)), va_arg(args_, double)));
            return true;
        case L's':
        case L'S':
            convertString(spec, c == L'S');
            return true;
        case L'c':
        case L'C':
            convertChar(spec, c == L'C');
            return true;
        case L'p': {
            const std::string hex = cFormat("%016llX", static_cast<unsigned long long>(va_arg(args_, uintptr_t)));
            appendPadded(out_, std::wstring(hex.begin(), hex.end()), spec);
            return true;
        }
        // The pointer is still taken, so that the conversions after it read their own arguments.
        case L'n':
            (void)va_arg(args_, void*); // never written: the original refuses %n as well
            return true;
        default:
            return false;
        }
    }

    const wchar_t* p_;
    va_list args_;
    std::wstring out_;
};

} // namespace

std::wstring vformat(const wchar_t* fmt, va_list args)
{
    if (!fmt)
        return {};
    // Formatter reads a copy, so the caller's list stays where it was and remains the caller's to
    // end.
    return Formatter(fmt, args).run();
}

std::wstring format(const wchar_t* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::wstring out = vformat(fmt, args);
    va_end(args);
    return out;
}

} // namespace cad
