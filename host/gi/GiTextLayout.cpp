/*
 * Turns a string and a text style into placed characters, decoration strokes and an advance size.
 * The constructor decodes the control sequences first, then places the characters in a row or a
 * column, and finally derives underlines and overlines from the placed glyphs, so that order
 * matters. Pen positions and ink ranges are stored upright; the shear from the obliquing angle is
 * kept apart and enters only when the ink box is computed.
 */
#include "host/gi/GiTextLayout.h"

#include "host/gi/FontModel.h"
#include "host/gi/GiTextStyle.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace cad {

namespace {

// Positions of the decoration lines and the gap between vertical cells, as
// fractions of the text size.
constexpr double kUnderlineY = -0.2;
constexpr double kOverlineY = 1.2;
constexpr double kVerticalGap = 0.25;

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

} // namespace

std::vector<DecodedChar> GiTextLayout::decode(std::wstring_view text, bool raw, bool underline, bool overline)
{
    std::vector<DecodedChar> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A sequence needs a character after both percent signs, so a trailing pair stays literal.
        if (!raw && c == L'%' && i + 2 < text.size() && text[i + 1] == L'%') {
            const wchar_t code = static_cast<wchar_t>(std::towlower(text[i + 2]));
            char32_t shown = 0;
            switch (code) {
            case L'c': shown = U'\u2205'; break;
            case L'd': shown = U'\u00B0'; break;
            case L'p': shown = U'\u00B1'; break;
            case L'%': shown = U'%'; break;
            // A switch emits no character; it changes only the flags stamped on the characters
            // that follow.
            case L'u': underline = !underline; i += 2; continue;
            case L'o': overline = !overline; i += 2; continue;
            default:
                // Exactly three digits are needed, so %%065 gives code 65, the letter A, while
                // %%65 stays literal. This path emits directly, so code 0 also produces a
                // character.
                if (i + 4 < text.size() && isDigit(text[i + 2]) && isDigit(text[i + 3]) && isDigit(text[i + 4])) {
                    shown = static_cast<char32_t>((text[i + 2] - L'0') * 100 + (text[i + 3] - L'0') * 10 +
                                                  (text[i + 4] - L'0'));
                    out.push_back({shown, underline, overline});
                    i += 4;
                    continue;
                }
                break;
            }
            if (shown) {
                out.push_back({shown, underline, overline});
                i += 2;
                continue;
            }
        }
        // For an unrecognised sequence only the first percent sign is emitted here; the loop then
        // looks at the second one afresh.
        out.push_back({static_cast<char32_t>(c), underline, overline});
    }
    return out;
}

GiTextLayout::GiTextLayout(const GiTextStyle& style, std::wstring_view text, bool raw)
    : shear_(std::tan(style.obliquingAngle())), size_(style.textSize())
{
    const std::vector<DecodedChar> chars = decode(text, raw, style.isUnderlined(), style.isOverlined());
    if (style.isVertical())
        layOutVertical(chars, style);
    else
        layOutHorizontal(chars, style);
    addDecorations();
}

void GiTextLayout::layOutHorizontal(const std::vector<DecodedChar>& chars, const GiTextStyle& style)
{
    const FontModel& font = FontModel::forFonts(style.fileName(), style.typeface());
    const double sx = size_ * style.xScale();
    double x = 0.0;
    glyphs_.reserve(chars.size());
    for (const DecodedChar& d : chars) {
        PlacedGlyph g;
        g.ch = d.ch;
        g.pen = Point2d(x, 0.0);
        const double width = font.advance(d.ch);
        g.width = width * sx;
        // Tracking stretches the pen travel but not the cell or its ink: with width 1.0 and
        // tracking 1.5 the next pen position is 1.5 further on.
        g.advance = g.width * style.trackingPercent();
        g.ink = FontModel::hasInk(d.ch);
        g.inkLeft = x + font.leftBearing() * sx;
        // The maximum keeps the ink range from turning inside out when a character is narrower
        // than its bearings.
        g.inkRight = x + std::max(width - font.rightBearing(), font.leftBearing()) * sx;
        g.bottom = -font.descent(d.ch) * size_;
        g.top = font.ascent() * size_;
        g.underline = d.underline;
        g.overline = d.overline;
        glyphs_.push_back(g);
        x += g.advance;
    }
    // The height is the text size even when there are no characters.
    advance_ = Point2d(x, size_);
}

void GiTextLayout::layOutVertical(const std::vector<DecodedChar>& chars, const GiTextStyle& style)
{
    const FontModel& font = FontModel::forFonts(style.fileName(), style.typeface());
    const double sx = size_ * style.xScale();
    const double pitch = size_ * (1.0 + kVerticalGap);
    double widest = 0.0, y = 0.0;
    glyphs_.reserve(chars.size());
    for (const DecodedChar& d : chars) {
        // Control characters take no cell, so the column can hold fewer glyphs than the decoded
        // text.
        if (FontModel::classify(d.ch) == CharClass::control)
            continue;
        PlacedGlyph g;
        g.ch = d.ch;
        const double width = font.advance(d.ch) * sx;
        // y is the top of the cell, and the baseline lies one text size below it. Half the width
        // to the left centres the cell on x = 0.
        g.pen = Point2d(-0.5 * width, y - size_);
        g.width = width;
        g.advance = pitch;
        g.ink = FontModel::hasInk(d.ch);
        g.inkLeft = g.pen.x + font.leftBearing() * sx;
        g.inkRight = g.pen.x + std::max(font.advance(d.ch) - font.rightBearing(), font.leftBearing()) * sx;
        g.bottom = g.pen.y - font.descent(d.ch) * size_;
        g.top = g.pen.y + font.ascent() * size_;
        g.underline = d.underline;
        g.overline = d.overline;
        glyphs_.push_back(g);
        widest = std::max(widest, width);
        y -= pitch;
    }
    // Every cell counts a full pitch, so the gap after the last one is taken off: three cells at
    // size 2 give 3 * 2.5 - 0.5 = 7.
    const double height = glyphs_.empty() ? 0.0 : glyphs_.size() * pitch - kVerticalGap * size_;
    advance_ = Point2d(widest, height);
}

void GiTextLayout::addDecorations()
{
    // Consecutive cells with the same flag make one stroke along their pen travel.
    for (const bool over : {false, true}) {
        const double y = (over ? kOverlineY : kUnderlineY) * size_;
        bool open = false;
        for (const PlacedGlyph& g : glyphs_) {
            const bool on = over ? g.overline : g.underline;
            if (on && !open)
                decorations_.push_back({Point2d(g.pen.x, g.pen.y + y), Point2d(g.pen.x, g.pen.y + y)});
            // A stroke was opened either just above or by an earlier cell of the same run, so the
            // last entry is the one to extend.
            if (on)
                decorations_.back().to = Point2d(g.pen.x + g.advance, g.pen.y + y);
            // A cell without the flag ends the run, and the next flagged cell opens a new stroke.
            open = on;
        }
    }
}

void GiTextLayout::inkBox(Point2d& minPoint, Point2d& maxPoint) const
{
    bool any = false;
    auto add = [&](double x, double y) {
        // Points above the baseline shift by their height times the shear and points below it
        // shift the other way: with shear 0.25, y = 2 moves x by 0.5 and y = -0.4 by -0.1.
        const double sx = x + y * shear_;
        if (!any) {
            minPoint = maxPoint = Point2d(sx, y);
            any = true;
            return;
        }
        minPoint = Point2d(std::min(minPoint.x, sx), std::min(minPoint.y, y));
        maxPoint = Point2d(std::max(maxPoint.x, sx), std::max(maxPoint.y, y));
    };
    for (const PlacedGlyph& g : glyphs_) {
        if (!g.ink)
            continue;
        // Both ends of both edges are added because the sign of the shear decides which corner
        // reaches furthest left or right.
        for (const double y : {g.bottom, g.top}) {
            add(g.inkLeft, y);
            add(g.inkRight, y);
        }
    }
    // Strokes count even under spaces, so underlined blanks still give a box with width.
    for (const Stroke& s : decorations_) {
        add(s.from.x, s.from.y);
        add(s.to.x, s.to.y);
    }
    if (!any)
        minPoint = maxPoint = Point2d(0.0, 0.0);
}

} // namespace cad
