/*
 * Reads the text of a pattern file into HatchPattern objects. parse walks the text line by line,
 * cuts comments and blanks, opens a new pattern at each named '*' header and hands other lines to
 * parseFamily, whose result joins the latest pattern. A bad line is reported with its number and
 * skipped, so the rest of the file still loads.
 */
#include "host/database/entities/HatchPattern.h"

#include "host/database/SymbolTableRecord.h"

#include <charconv>
#include <cmath>

namespace cad {

const wchar_t* const HatchPattern::kSolidName = L"SOLID";

namespace {

// Stripping '\r' lets files with CRLF line ends parse like the others. The result is a view into s
// and lives no longer than it.
std::string_view trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Pattern files are ASCII; other bytes are taken as Latin-1 so that nothing
// is lost or refused.
std::wstring widenLatin1(std::string_view s)
{
    std::wstring out;
    out.reserve(s.size());
    for (unsigned char c : s)
        out.push_back(static_cast<wchar_t>(c));
    return out;
}

// from_chars takes no leading '+', so it is removed first. The whole field must be used up, which
// refuses "0.5x", and isfinite refuses "inf" and "nan".
bool parseNumber(std::string_view field, double& value)
{
    field = trim(field);
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    if (field.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc() && ptr == field.data() + field.size() && std::isfinite(value);
}

bool parseFamily(std::string_view line, HatchPatternLine& family)
{
    DoubleArray numbers;
    std::size_t start = 0;
    // The test is <= so that a trailing comma leaves one last empty field, which parseNumber
    // refuses. Without another comma, npos is cut to the line's size and the loop ends.
    while (start <= line.size()) {
        const std::size_t comma = std::min(line.find(',', start), line.size());
        double v = 0.0;
        if (!parseNumber(line.substr(start, comma - start), v))
            return false;
        numbers.push_back(v);
        start = comma + 1;
    }
    if (numbers.size() < 5)
        return false;
    // The line "0, 0,0, 0,5, 2,-1" gives the angle, base point and offset from its first five
    // numbers and the dashes {2, -1} from the rest. The family is written only once the line has
    // proved valid.
    const double angle = numbers[0] * kPi / 180.0;
    const Vector2d along(std::cos(angle), std::sin(angle));
    family.angle = angle;
    family.basePoint = Point2d(numbers[1], numbers[2]);
    family.offset = along * numbers[3] + along.perpVector() * numbers[4];
    family.dashes.assign(numbers.begin() + 5, numbers.end());
    return true;
}

void report(std::vector<std::wstring>* problems, std::size_t lineNo, const wchar_t* what)
{
    if (problems)
        problems->push_back(L"line " + std::to_wstring(lineNo) + L": " + what);
}

} // namespace

bool HatchPattern::isSolidName(const std::wstring& patternName) { return symbolNamesEqual(patternName, kSolidName); }

std::vector<HatchPattern> HatchPattern::parse(std::string_view text, std::vector<std::wstring>* problems)
{
    std::vector<HatchPattern> patterns;
    bool inPattern = false;
    std::size_t lineNo = 0, start = 0;
    while (start < text.size()) {
        const std::size_t eol = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, eol - start);
        start = eol + 1;
        ++lineNo;
        line = trim(line.substr(0, std::min(line.find(';'), line.size())));
        if (line.empty())
            continue;
        if (line.front() == '*') {
            const std::size_t comma = std::min(line.find(','), line.size());
            HatchPattern p;
            p.name = widenLatin1(trim(line.substr(1, comma - 1)));
            if (comma < line.size())
                p.description = widenLatin1(trim(line.substr(comma + 1)));
            // After a nameless header the families that follow are reported, not added to the
            // previous pattern.
            inPattern = !p.name.empty();
            if (inPattern)
                patterns.push_back(std::move(p));
            else
                report(problems, lineNo, L"pattern without a name");
            continue;
        }
        HatchPatternLine family;
        if (!inPattern)
            report(problems, lineNo, L"line family before any pattern name");
        else if (!parseFamily(line, family))
            report(problems, lineNo, L"expected angle, x, y, delta-x, delta-y and dashes");
        else
            patterns.back().lines.push_back(std::move(family));
    }
    return patterns;
}

} // namespace cad
