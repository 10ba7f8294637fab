/*
 * Writes numbers and points as script text, and shortens the points of a line for display. Script
 * text keeps full precision; the rounded form is for showing only.
 */
#include "host/desktop/ScriptText.h"

#include "host/editor/InputParser.h"
#include "host/ui/ScriptSyntax.h"

#include <charconv>

namespace cad {

std::wstring numberText(double value)
{
    // Minus zero compares equal to zero, so this replaces it too.
    if (value == 0.0)
        value = 0.0; // no "-0"
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::wstring(buffer, end);
}

std::wstring pointText(const Point3d& ucs)
{
    std::wstring text = numberText(ucs.x) + L"," + numberText(ucs.y);
    if (ucs.z != 0.0)
        text += L"," + numberText(ucs.z);
    return text;
}

std::wstring pointsWithPrecision(const std::wstring& line, int decimals)
{
    std::wstring shown;
    for (const std::wstring& word : ScriptSyntax::words(line)) {
        Point3d p;
        bool relative = false;
        // Relative points and words that are no points pass through unchanged.
        const bool point = ScriptSyntax::parsePoint(word, p, relative) && !relative;
        std::wstring text = word;
        if (point) {
            text = InputParser::linearNumber(p.x, decimals) + L"," + InputParser::linearNumber(p.y, decimals);
            // Tested before rounding, so a small height still shows a third number.
            if (p.z != 0.0)
                text += L"," + InputParser::linearNumber(p.z, decimals);
        }
        shown += (shown.empty() ? L"" : L" ") + text;
    }
    return shown;
}

} // namespace cad
