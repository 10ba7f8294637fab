#include "host/data/Variant.h"

#include "host/data/OleDate.h"
#include "host/platform/CodePage.h"
#include "host/platform/ComError.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <limits>
#include <optional>

namespace cad {

namespace {

// parseDecimal tests this bound after each digit, so the mantissa times ten stays far inside 128
// bits.
constexpr __int128 kMaxDecimalMantissa = (static_cast<__int128>(1) << 96) - 1;
constexpr int kMaxDecimalScale = 28;

[[noreturn]] void typeMismatch()
{
    throw ComError(comcode::typeMismatch);
}

// Fits __int128 up to n = 38; parseDecimal lets no scale above 28 through.
__int128 powerOfTen(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Drops blanks and tabs only. The result points into the caller's text, which has to outlive it.
std::string_view trimmed(std::string_view s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Takes the whole text or nothing: "12 kg" and numbers out of double's range give nullopt.
// from_chars ignores the locale, so the decimal sign is a point everywhere.
std::optional<double> parseNumber(const std::wstring& text)
{
    const std::string narrow = toUtf8(text);
    std::string_view s = trimmed(narrow);
    // from_chars accepts a leading minus but no plus.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// Reads the date texts databases give: "YYYY-MM-DD[ HH:MM[:SS[.fff]]]", with
// "/" instead of "-" or "T" instead of the blank.
class DateTextReader {
public:
    // Keeps a reference, so the text must live until read() is done.
    explicit DateTextReader(const std::wstring& text) : s_(text) {}

    std::optional<double> read()
    {
        DateTimeParts p;
        if (!number(p.year))
            return std::nullopt;
        // The second separator must equal the first: "2024-01/05" is refused.
        const wchar_t sep = at(i_);
        if ((sep != L'-' && sep != L'/') || !skip(sep) || !number(p.month) || !skip(sep) || !number(p.day))
            return std::nullopt;
        // A blank or T commits the text to a time with at least hour and minute; only the seconds
        // may be left out.
        if ((skip(L' ') || skip(L'T')) && !(number(p.hour) && skip(L':') && number(p.minute) &&
                                              (!skip(L':') || number(p.second))))
            return std::nullopt;
        // Fractions of a second are dropped, not rounded.
        if (skip(L'.'))
            while (i_ < s_.size() && std::iswdigit(s_[i_]))
                ++i_;
        while (i_ < s_.size() && s_[i_] == L' ')
            ++i_;
        if (i_ != s_.size() || p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31 || p.hour > 23 ||
            p.minute > 59 || p.second > 59)
            return std::nullopt;
        return oleDateFromParts(p);
    }

private:
    // Past the end this gives a zero character, so skip() fails there without a length check of
    // its own.
    wchar_t at(size_t i) const { return i < s_.size() ? s_[i] : L'\0'; }
    bool skip(wchar_t c) { return at(i_) == c ? (++i_, true) : false; }
    // Reads one to four digits, so "2024-1-5" works as well as "2024-01-05", and the limit keeps
    // the value from overflowing. Fails when there is no digit.
    bool number(int& value)
    {
        const size_t start = i_;
        value = 0;
        while (i_ < s_.size() && i_ - start < 4 && std::iswdigit(s_[i_]))
            value = value * 10 + (s_[i_++] - L'0');
        return i_ > start;
    }

    const std::wstring& s_;
    size_t i_ = 0;
};

// Leaves out the part that is zero: 1.5 gives "1899/12/31 12:00:00", 0.5 just "12:00:00", and 0
// gives "1899/12/30" so that the text is not empty.
std::wstring dateText(double date)
{
    const DateTimeParts p = oleDateToParts(date);
    const bool hasDate = std::trunc(date) != 0;
    const bool hasTime = p.hour || p.minute || p.second;
    std::wstring text;
    if (hasDate || !hasTime)
        text = format(L"%d/%d/%d", p.year, p.month, p.day);
    if (hasTime)
        text += format(hasDate ? L" %d:%02d:%02d" : L"%d:%02d:%02d", p.hour, p.minute, p.second);
    return text;
}

std::wstring decimalText(const Decimal& d)
{
    const bool negative = d.mantissa < 0;
    // Negating as unsigned gives the right magnitude even for the lowest __int128.
    unsigned __int128 m = negative ? -static_cast<unsigned __int128>(d.mantissa) : d.mantissa;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m);
    // Pads so that one digit stays before the point: mantissa 5 with scale 3 becomes "0005", then
    // "0.005".
    if (digits.size() <= d.scale)
        digits.insert(0, d.scale + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - d.scale);
    std::string fraction = digits.substr(digits.size() - d.scale);
    // Zeros at the end of the fraction go: mantissa -1250 with scale 2 gives "-12.5".
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    if (text == "-0")
        text = "0";
    return fromUtf8(text);
}

// The decimal rounded to a whole number, halves to the even neighbour.
__int128 decimalRounded(const Decimal& d)
{
    const __int128 p = powerOfTen(d.scale);
    __int128 q = d.mantissa / p;
    const __int128 r = d.mantissa % p;
    // Division truncates toward zero, so rounding steps away from it. 2.5 has q = 2 and stays, 3.5
    // has q = 3 and becomes 4. The sign comes from the mantissa because q may be 0, as for -0.7,
    // which gives -1.
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > p || (twice == p && q % 2 != 0))
        q += d.mantissa < 0 ? -1 : 1;
    return q;
}

std::wstring numberText(double value, int digits)
{
    // Negative zero would otherwise print as "-0".
    if (value == 0)
        return L"0";
    // %G turns to exponents once the number needs more than the given digits: 1e15 with 15 digits
    // is "1E+15".
    return format(L"%.*G", digits, value);
}

template <typename Int>
Int checkedRound(double value)
{
    // Halves go to the even neighbour in the default rounding mode, as in decimalRounded. The
    // negated test also refuses NaN, for which both comparisons are false.
    const double r = std::nearbyint(value);
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max())))
        throw ComError(comcode::overflow);
    return static_cast<Int>(r);
}

// Booleans are left out although they are stored as integers too; callers that want them test for
// them as well.
bool isWholeNumberType(VarType type)
{
    switch (type) {
    case VarType::int8:
    case VarType::int16:
    case VarType::int32:
    case VarType::int64:
    case VarType::uint8:
    case VarType::uint16:
    case VarType::uint32:
    case VarType::uint64:
        return true;
    default:
        return false;
    }
}

// Meaningful only for whole numbers and booleans; 64 is also the answer for any other type.
unsigned widthOf(VarType type)
{
    switch (type) {
    case VarType::int8:
    case VarType::uint8:
        return 8;
    case VarType::int16:
    case VarType::uint16:
    case VarType::boolean:
        return 16;
    case VarType::int32:
    case VarType::uint32:
        return 32;
    default:
        return 64;
    }
}

} // namespace

// True is stored as -1, so it converts to the number -1 and rawBits masks it to 0xFFFF.
Variant::Variant(bool value) : type_(VarType::boolean), value_(int64_t{value ? -1 : 0}) {}
Variant::Variant(int16_t value) : type_(VarType::int16), value_(int64_t{value}) {}
Variant::Variant(int32_t value) : type_(VarType::int32), value_(int64_t{value}) {}
Variant::Variant(int64_t value) : type_(VarType::int64), value_(value) {}
Variant::Variant(float value) : type_(VarType::float32), value_(double{value}) {}
Variant::Variant(double value) : type_(VarType::float64), value_(value) {}
Variant::Variant(std::wstring text) : type_(VarType::text), value_(std::move(text)) {}
// Without this overload a string literal would convert to bool. A null pointer becomes an empty
// text, not an empty variant.
Variant::Variant(const wchar_t* text) : Variant(std::wstring(text ? text : L"")) {}
Variant::Variant(std::vector<uint8_t> bytes) : type_(VarType::bytes), value_(std::move(bytes)) {}

Variant Variant::null()
{
    return Variant(VarType::null, std::monostate{});
}

// A tag that is no whole number type, boolean included, yields an int64 instead. The value is not
// narrowed to the tag: int8 with 300 keeps 300 in integer(), while rawBits gives 44.
Variant Variant::fromInteger(VarType type, int64_t value)
{
    return isWholeNumberType(type) ? Variant(type, value) : Variant(value);
}

Variant Variant::fromDate(double oleDate)
{
    return Variant(VarType::date, oleDate);
}

Variant Variant::fromDecimal(Decimal value)
{
    return Variant(VarType::decimal, value);
}

// Collects all digits in the mantissa and counts those after the point: "-12.50" becomes -1250
// with scale 2. "5." and ".5" are accepted; exponents, inner blanks and too many digits give null.
// The scale is kept as written, so "1.5" and "1.50" compare unequal as variants.
Variant Variant::parseDecimal(std::string_view text)
{
    std::string_view s = trimmed(text);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+'))
        s.remove_prefix(1);
    Decimal d;
    bool point = false, digits = false;
    for (const char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            d.mantissa = d.mantissa * 10 + (c - '0');
            if (d.mantissa > kMaxDecimalMantissa || (point && ++d.scale > kMaxDecimalScale))
                return null();
        } else {
            return null();
        }
    }
    if (!digits)
        return null();
    if (negative)
        d.mantissa = -d.mantissa;
    return fromDecimal(d);
}

bool Variant::isInteger() const
{
    return isWholeNumberType(type_);
}

int64_t Variant::integer() const
{
    return (isInteger() || type_ == VarType::boolean) ? std::get<int64_t>(value_) : 0;
}

double Variant::real() const
{
    const bool isReal = type_ == VarType::float32 || type_ == VarType::float64 || type_ == VarType::date;
    return isReal ? std::get<double>(value_) : 0.0;
}

// The reference points into this variant, or to a shared empty text when the type differs, so it
// must not outlive the variant.
const std::wstring& Variant::text() const
{
    static const std::wstring none;
    return type_ == VarType::text ? std::get<std::wstring>(value_) : none;
}

const std::vector<uint8_t>& Variant::bytes() const
{
    static const std::vector<uint8_t> none;
    return type_ == VarType::bytes ? std::get<std::vector<uint8_t>>(value_) : none;
}

Decimal Variant::decimal() const
{
    return type_ == VarType::decimal ? std::get<Decimal>(value_) : Decimal{};
}

uint64_t Variant::rawBits() const
{
    if (isInteger() || type_ == VarType::boolean) {
        const unsigned width = widthOf(type_);
        const auto bits = static_cast<uint64_t>(integer());
        // Shifting a 64-bit one by 64 is undefined, hence the separate case. An int16 of -1 gives
        // 0xFFFF.
        return width == 64 ? bits : bits & ((uint64_t{1} << width) - 1);
    }
    if (type_ == VarType::float32) {
        // Stored as a double, so it is narrowed first to get the 32-bit pattern.
        const float f = static_cast<float>(real());
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
    if (type_ == VarType::float64 || type_ == VarType::date) {
        const double d = real();
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return bits;
    }
    if (type_ == VarType::decimal) {
        const __int128 m = decimal().mantissa;
        // The low 64 bits of the magnitude; sign and scale are not part of the result.
        return static_cast<uint64_t>(m < 0 ? -m : m);
    }
    return 0;
}

std::wstring Variant::toText() const
{
    switch (type_) {
    case VarType::empty:
        return {};
    case VarType::text:
        return text();
    case VarType::boolean:
        return integer() ? L"True" : L"False";
    case VarType::float32:
        return numberText(real(), 7);
    case VarType::float64:
        return numberText(real(), 15);
    case VarType::date:
        return dateText(real());
    case VarType::decimal:
        return decimalText(decimal());
    // Stored as a signed integer, so values above INT64_MAX need the cast back or they would print
    // as negative.
    case VarType::uint64:
        return std::to_wstring(static_cast<uint64_t>(integer()));
    default:
        if (isInteger())
            return std::to_wstring(integer());
        typeMismatch();
    }
}

// Empty counts as 0 and true as -1. Text has to be a number, and null and byte arrays are a type
// mismatch.
double Variant::toDouble() const
{
    switch (type_) {
    case VarType::empty:
        return 0.0;
    case VarType::text:
        if (const auto number = parseNumber(text()))
            return *number;
        typeMismatch();
    case VarType::float32:
    case VarType::float64:
    case VarType::date:
        return real();
    case VarType::decimal:
        return static_cast<double>(decimal().mantissa) / static_cast<double>(powerOfTen(decimal().scale));
    case VarType::uint64:
        return static_cast<double>(static_cast<uint64_t>(integer()));
    default:
        if (isInteger() || type_ == VarType::boolean)
            return static_cast<double>(integer());
        typeMismatch();
    }
}

int64_t Variant::toInt64() const
{
    // Decimals and integers avoid the way through double, which holds just 53 bits exactly and
    // would change long numbers.
    if (type_ == VarType::decimal) {
        const __int128 r = decimalRounded(decimal());
        if (r < std::numeric_limits<int64_t>::min() || r > std::numeric_limits<int64_t>::max())
            throw ComError(comcode::overflow);
        return static_cast<int64_t>(r);
    }
    if (type_ == VarType::uint64 && static_cast<uint64_t>(integer()) > uint64_t{INT64_MAX})
        throw ComError(comcode::overflow);
    if (isInteger() || type_ == VarType::boolean || type_ == VarType::empty)
        return integer();
    // Text, floats and dates arrive here and are rounded: "2.5" gives 2.
    return checkedRound<int64_t>(toDouble());
}

int32_t Variant::toInt32() const
{
    const int64_t value = toInt64();
    // The range is tested after rounding: 2147483647.4 still fits, 2147483647.5 rounds up and
    // overflows.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw ComError(comcode::overflow);
    return static_cast<int32_t>(value);
}

bool Variant::toBool() const
{
    if (type_ == VarType::text) {
        if (equalsNoCase(text(), L"True"))
            return true;
        if (equalsNoCase(text(), L"False"))
            return false;
    }
    // Nothing is rounded first, so 0.5 and "0.5" are true. Text that is neither a number nor True
    // or False throws.
    return toDouble() != 0.0;
}

double Variant::toDate() const
{
    if (type_ == VarType::text) {
        if (const auto date = DateTextReader(text()).read())
            return *date;
    }
    // Number texts end up here too: in "45000" the reader takes 4500, finds no separator and gives
    // up, and the text becomes day 45000.
    return toDouble();
}

} // namespace cad
