/*
 * Reads numbers, points and handles from typed text, and prints numbers and points as text. The
 * parsers trim outer white space and answer nothing unless the whole text fits, so a caller never
 * gets a half-read value. point builds on real and so shares its limits on numbers. On the way
 * out, formatNumber keeps full precision, while displayNumber and linearNumber round for reading.
 */
#include "host/editor/InputParser.h"

#include "host/base/DrawingNumber.h"
#include "host/platform/Format.h"
#include "host/ui/ScriptSyntax.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cwctype>

namespace cad {

namespace {

// A single character outside ASCII empties the result, which real and integer refuse. Dropping
// just that character would turn mistyped text into a valid number.
std::string narrow(std::wstring_view text)
{
    std::string out;
    for (wchar_t c : text) {
        if (c > 0x7F)
            return {};
        out += static_cast<char>(c);
    }
    return out;
}

std::wstring_view trimmed(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The number printed in the format, without trailing zeros of a fraction.
std::wstring printedNumber(const wchar_t* spec, double value)
{
    std::wstring s = format(spec, value);
    // Text with an exponent is left alone, since its last zeros belong to the exponent: 1.5e+20
    // would shrink to 1.5e+2. Otherwise 2.5000 becomes 2.5 and 3.0000 becomes 3.
    if (s.find(L'.') != std::wstring::npos && s.find(L'e') == std::wstring::npos) {
        while (!s.empty() && s.back() == L'0')
            s.pop_back();
        if (!s.empty() && s.back() == L'.')
            s.pop_back();
    }
    // A small negative value can round to nothing: -0.00001 prints as -0.0000 with four decimals
    // and is cut to -0 above.
    if (s == L"-0")
        s = L"0";
    return s;
}

std::wstring pointText(const Point3d& p, std::wstring (*number)(double))
{
    return number(p.x) + L"," + number(p.y) + L"," + number(p.z);
}

} // namespace

std::optional<double> InputParser::real(std::wstring_view text)
{
    std::string s = narrow(trimmed(text));
    if (s.empty())
        return std::nullopt;
    // from_chars takes a leading minus but no plus.
    if (s.front() == '+')
        s.erase(0, 1);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A number no drawing may hold is no answer either: what it made could not be saved.
    if (ec != std::errc() || end != s.data() + s.size() || !isDrawingNumber(value))
        return std::nullopt;
    return value;
}

std::optional<int> InputParser::integer(std::wstring_view text)
{
    std::string s = narrow(trimmed(text));
    if (s.empty())
        return std::nullopt;
    if (s.front() == '+')
        s.erase(0, 1);
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Reading into the wider type lets values just beyond int be parsed and then refused. The end
    // test refuses leftovers, as in "12abc".
    if (ec != std::errc() || end != s.data() + s.size() || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// Takes two or three numbers, with 0 for a missing third. After "@" they are offsets: "@3,4" from
// 1,2,5 gives 4,6,5, while "3,4" gives 3,4,0.
std::optional<Point3d> InputParser::point(std::wstring_view text, const Point3d& lastPoint)
{
    text = trimmed(text);
    const bool relative = !text.empty() && text.front() == L'@';
    if (relative)
        text.remove_prefix(1);
    double v[3] = {0, 0, 0};
    size_t count = 0;
    while (count < 3) {
        const size_t comma = text.find(L',');
        const auto value = real(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        v[count++] = *value;
        if (comma == std::wstring_view::npos)
            break;
        text.remove_prefix(comma + 1);
        // A comma after the third number means a fourth part follows, which no point has.
        if (count == 3)
            return std::nullopt;
    }
    if (count < 2)
        return std::nullopt;
    if (relative)
        return Point3d(lastPoint.x + v[0], lastPoint.y + v[1], lastPoint.z + v[2]);
    return Point3d(v[0], v[1], v[2]);
}

std::optional<std::wstring> InputParser::handle(std::wstring_view text)
{
    std::wstring h;
    if (!ScriptSyntax::parseHandle(trimmed(text), h))
        return std::nullopt;
    return h;
}

// 17 significant digits are enough to read the same double back, at the price of output such as
// 0.10000000000000001 for 0.1.
std::wstring InputParser::formatNumber(double value)
{
    return printedNumber(L"%.17g", value);
}

std::wstring InputParser::formatPoint(const Point3d& p)
{
    return pointText(p, formatNumber);
}

std::wstring InputParser::linearNumber(double value, int decimals)
{
    std::wstring s = format(L"%.*f", std::clamp(decimals, 0, 8), value);
    // Drops the minus of a value that rounds to zero: -0.004 with two decimals gives 0.00.
    // Trailing zeros stay, unlike in displayNumber.
    if (s.front() == L'-' && s.find_first_not_of(L"-0.") == std::wstring::npos)
        s.erase(0, 1);
    return s;
}

std::wstring InputParser::displayNumber(double value)
{
    return printedNumber(L"%.4f", value);
}

std::wstring InputParser::displayPoint(const Point3d& p)
{
    return pointText(p, displayNumber);
}

} // namespace cad
