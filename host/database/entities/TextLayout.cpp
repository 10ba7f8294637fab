/*
 * Splits a single-line text string into runs at its control codes and measures those runs in order
 * with a text style. The constructor first parses the string, then walks the runs once,
 * accumulating the advance width and merging each run's glyph box into one box for the whole
 * string. Run offsets depend on that walk, so runs taken straight from the parser have no offsets
 * or widths yet.
 */
#include "host/database/entities/TextLayout.h"

#include <algorithm>
#include <cwctype>

namespace cad {

namespace {

constexpr wchar_t kDiameter = L'\u2205';
constexpr wchar_t kDegree = L'\u00B0';
constexpr wchar_t kPlusMinus = L'\u00B1';
// Letters whose glyphs reach the font's descender line.
constexpr const wchar_t* kDescenderProbe = L"gjpqy";

// The character a "%%x" sequence stands for, or 0 when x is no code.
wchar_t symbolFor(wchar_t code)
{
    switch (std::towlower(static_cast<wint_t>(code))) {
    case L'c': return kDiameter;
    case L'd': return kDegree;
    case L'p': return kPlusMinus;
    case L'%': return L'%';
    default: return 0;
    }
}

bool isDigitAt(const std::wstring& s, std::size_t i) { return i < s.size() && s[i] >= L'0' && s[i] <= L'9'; }

} // namespace

std::vector<TextLayout::Run> TextLayout::parseControlCodes(const std::wstring& text)
{
    // There is one run from the start, so runs.back() is valid throughout, even for an empty
    // string.
    std::vector<Run> runs(1);
    auto switchRun = [&runs](bool underline, bool overline) {
        Run next;
        next.underlined = underline;
        next.overlined = overline;
        // An empty run is replaced, not kept, so "%%u%%oA" gives a single run with both lines on.
        if (runs.back().text.empty())
            runs.back() = next;
        else
            runs.push_back(next);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A code needs a character after the two percent signs; "50%%" therefore ends in two
        // literal percent signs.
        const bool code = text[i] == L'%' && i + 2 < text.size() && text[i + 1] == L'%';
        if (!code) {
            runs.back().text += text[i];
            continue;
        }
        const wchar_t c = text[i + 2];
        if (c == L'u' || c == L'U') {
            switchRun(!runs.back().underlined, runs.back().overlined);
        } else if (c == L'o' || c == L'O') {
            switchRun(runs.back().underlined, !runs.back().overlined);
        } else if (isDigitAt(text, i + 2) && isDigitAt(text, i + 3) && isDigitAt(text, i + 4)) {
            // The five characters of "%%065" become "A": 2 is added here, 2 below and 1 by the
            // loop.
            runs.back().text += static_cast<wchar_t>(std::stoi(text.substr(i + 2, 3)));
            i += 2;
        } else if (const wchar_t symbol = symbolFor(c)) {
            runs.back().text += symbol;
        } else {
            runs.back().text += text.substr(i, 3); // not a code: shown as written
        }
        i += 2;
    }
    if (runs.size() > 1 && runs.back().text.empty())
        runs.pop_back();
    return runs;
}

TextLayout::TextLayout(const std::wstring& text, const GiTextStyle& style) : runs_(parseControlCodes(text))
{
    bool anyGlyph = false;
    for (Run& run : runs_) {
        run.offset = width_;
        run.width = style.extents(run.text, false, true).x;
        if (!run.text.empty()) {
            Point2d mn, mx;
            style.extentsBox(run.text, true, mn, mx);
            const Point2d lo(mn.x + width_, mn.y), hi(mx.x + width_, mx.y);
            // The first run with text sets the box, so the origin is not merged into it.
            boxMin_ = anyGlyph ? Point2d(std::min(boxMin_.x, lo.x), std::min(boxMin_.y, lo.y)) : lo;
            boxMax_ = anyGlyph ? Point2d(std::max(boxMax_.x, hi.x), std::max(boxMax_.y, hi.y)) : hi;
            anyGlyph = true;
        }
        width_ += run.width;
    }
}

std::wstring TextLayout::plainText() const
{
    std::wstring out;
    for (const Run& run : runs_)
        out += run.text;
    return out;
}

double TextLayout::fontDescent(const GiTextStyle& style)
{
    Point2d mn, mx;
    style.extentsBox(kDescenderProbe, true, mn, mx);
    return std::max(0.0, -mn.y);
}

} // namespace cad
