/*
 * Measures parsed multiline text tokens, groups them into lines and positions them as drawable
 * runs. The constructor measures the tokens, breakLines fills lines from those widths, and place
 * turns the lines into fragments, stack bars and the surrounding box. Lines hold token indices
 * instead of text, so the same token vector has to be passed through all the steps. Coordinates
 * are local, with y up and the attachment point at the origin.
 */
#include "host/database/entities/MTextLayout.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Base lines of the parts of a stack, as shares of the text height.
constexpr double kStackUpperRise = 0.55;
constexpr double kStackLowerDrop = 0.25;
// For a height of 10 the lower part, 7 high, spans -2.5 to 4.5, the bar lies at 5 and the upper
// part stands at 5.5.
constexpr double kStackBarRise = 0.5;
// Line pitch for a spacing factor of 1, as a share of the text height.
constexpr double kLinePitch = 5.0 / 3.0;

// Blanks count as drawn because they take up width; only paragraph breaks do not.
bool isDrawn(const MTextToken& t) { return t.kind != MTextToken::Kind::paragraph; }

} // namespace

// The height is passed apart from the format because the parts of a stack are drawn smaller than
// format.height.
GiTextStyle MTextLayout::styleFor(const GiTextStyle& base, const MTextFormat& format, double height)
{
    GiTextStyle style = base;
    if (!format.font.empty()) {
        // The size test comes first: for a name under four characters size() - 4 would wrap round
        // and compare would throw.
        const bool shapeFont = format.font.size() > 4 && format.font.compare(format.font.size() - 4, 4, L".shx") == 0;
        if (shapeFont)
            style.setFileName(format.font);
        else
            style.setTypeface(format.font);
    }
    style.setTextSize(height);
    style.setXScale(format.widthFactor);
    style.setObliquingAngle(format.oblique);
    style.setTrackingPercent(format.tracking);
    style.setUnderlined(format.underline);
    style.setOverlined(format.overline);
    return style;
}

MTextLayout::MTextLayout(const std::vector<MTextToken>& tokens, const GiTextStyle& baseStyle, const Settings& settings)
{
    std::vector<double> widths;
    widths.reserve(tokens.size());
    for (const MTextToken& t : tokens) {
        double w = 0.0;
        if (t.kind == MTextToken::Kind::stack) {
            // A stack is as wide as its wider part. The style must match the one used in place,
            // which centres the parts in this width.
            const GiTextStyle small = styleFor(baseStyle, t.format, t.format.height * kStackScale);
            w = std::max(small.extents(t.text, false, true).x, small.extents(t.lower, false, true).x);
        } else if (isDrawn(t)) {
            w = styleFor(baseStyle, t.format, t.format.height).extents(t.text, false, true).x;
        }
        // Paragraph breaks get a width of 0, so that widths and tokens share their indices.
        widths.push_back(w);
    }
    // For empty input breakLines would still return one line, and empty contents would count as a
    // line of text height.
    if (!tokens.empty())
        place(tokens, breakLines(tokens, widths, settings), baseStyle, settings);
}

// Fills lines greedily. At width 10, a word of 4, a blank of 1 and a word of 5 share a line; with
// a second word of 6 the sum is 11, so that word wraps and the blank is dropped.
std::vector<MTextLayout::Line> MTextLayout::breakLines(const std::vector<MTextToken>& tokens,
                                                       const std::vector<double>& widths,
                                                       const Settings& settings) const
{
    std::vector<Line> lines(1);
    std::vector<std::size_t> blanks; // blanks waiting for the next word
    double blankWidth = 0.0;
    auto append = [&](std::size_t token) {
        Line& line = lines.back();
        line.items.push_back({token, line.width, widths[token]});
        line.width += widths[token];
    };
    for (std::size_t i = 0; i < tokens.size();) {
        const MTextToken& t = tokens[i];
        if (t.kind == MTextToken::Kind::paragraph) {
            // Starts a line even if the current one is empty, so two breaks in a row leave a blank
            // line. Blanks before the break are dropped and do not widen the line.
            lines.emplace_back();
            blanks.clear();
            blankWidth = 0.0;
            ++i;
            continue;
        }
        if (t.kind == MTextToken::Kind::space) {
            blanks.push_back(i);
            blankWidth += widths[i];
            ++i;
            continue;
        }
        // A word with the words glued to it moves to the next line as a whole.
        std::size_t end = i + 1;
        double unitWidth = widths[i];
        // A word whose format changes midway arrives as several tokens, the later ones with
        // breakBefore false; measuring them together keeps it whole.
        while (end < tokens.size() && isDrawn(tokens[end]) && tokens[end].kind != MTextToken::Kind::space &&
               !tokens[end].breakBefore)
            unitWidth += widths[end++];
        const Line& line = lines.back();
        // A word too wide for the width stays on an empty line and overhangs, as wrapping would
        // only leave a blank line above it. The tolerance keeps rounding from wrapping an exact
        // fit.
        const bool wraps = settings.width > 0.0 && !line.items.empty() &&
                           line.width + blankWidth + unitWidth > settings.width * (1.0 + 1e-9);
        if (wraps) {
            lines.emplace_back();
        } else {
            // Blanks after a paragraph break reach this point too, so indents are kept.
            for (std::size_t b : blanks)
                append(b);
        }
        blanks.clear();
        blankWidth = 0.0;
        for (; i < end; ++i)
            append(i);
    }
    for (Line& line : lines) {
        line.height = 0.0;
        for (const Item& item : line.items)
            line.height = std::max(line.height, tokens[item.token].format.height);
        // A line without items takes the general text height, so blank lines keep their spacing.
        if (line.height <= 0.0)
            line.height = settings.textHeight;
    }
    return lines;
}

// Works in two passes: base lines are first measured from a top at 0, since the total height and
// width must be known before the attachment point can shift the block.
void MTextLayout::place(const std::vector<MTextToken>& tokens, const std::vector<Line>& lines,
                        const GiTextStyle& base, const Settings& settings)
{
    std::vector<double> baselines; // below the top of the block
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n == 0) {
            baselines.push_back(-lines[0].height);
            continue;
        }
        // The pitch depends on the lower line of each pair. With text height 3, factor 1 and
        // characters 6 high on that line, "at least" gives 10 and "exactly" gives 5.
        const double tallest = settings.lineSpacingStyle == 2 ? settings.textHeight
                                                              : std::max(settings.textHeight, lines[n].height);
        baselines.push_back(baselines.back() - settings.lineSpacingFactor * kLinePitch * tallest);
    }
    lineCount_ = lines.size();
    actualHeight_ = -baselines.back();
    for (const Line& line : lines)
        actualWidth_ = std::max(actualWidth_, line.width);

    const double boxWidth = settings.width > 0.0 ? settings.width : actualWidth_;
    // Column and row count half-steps from the left and top edges. Attachment 6 gives column 2 and
    // row 1: the box lies wholly left of the origin, and a block 20 high has its top at 10.
    const int column = (std::clamp(settings.attachment, 1, 9) - 1) % 3;
    const int row = (std::clamp(settings.attachment, 1, 9) - 1) / 3;
    const double left = -boxWidth * column / 2.0;
    const double top = actualHeight_ * row / 2.0;
    boxMin_ = Point2d(left, top - actualHeight_);
    boxMax_ = Point2d(left + actualWidth_, top);

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // In a centred box of 10 a line of 6 starts 2 in from the left; one of 14 starts 2 outside
        // it, which is why the box is widened below.
        const double x0 = left + (boxWidth - line.width) * column / 2.0;
        const double baseline = top + baselines[n];
        boxMin_.x = std::min(boxMin_.x, x0);
        boxMax_.x = std::max(boxMax_.x, x0 + line.width);
        const std::size_t lineStart = fragments_.size();
        for (const Item& item : line.items) {
            const MTextToken& t = tokens[item.token];
            const double h = t.format.height;
            if (t.kind == MTextToken::Kind::stack) {
                const double hs = h * kStackScale;
                const GiTextStyle small = styleFor(base, t.format, hs);
                const double upper = small.extents(t.text, false, true).x;
                const double lower = small.extents(t.lower, false, true).x;
                const double x = x0 + item.x;
                fragments_.push_back({t.text, t.format, {x + (item.width - upper) / 2, baseline + h * kStackUpperRise}, hs, upper});
                fragments_.push_back({t.lower, t.format, {x + (item.width - lower) / 2, baseline - h * kStackLowerDrop}, hs, lower});
                if (t.divider == L'/')
                    bars_.push_back({{x, baseline + h * kStackBarRise}, {x + item.width, baseline + h * kStackBarRise}, t.format});
                continue;
            }
            double rise = 0.0;
            if (t.format.verticalAlign == 1)
                rise = (line.height - h) / 2.0;
            else if (t.format.verticalAlign == 2)
                rise = line.height - h;
            const Point2d origin(x0 + item.x, baseline + rise);
            // Looked up again for each item because push_back may move the fragments; lineStart
            // keeps runs on different lines apart.
            Fragment* last = fragments_.size() > lineStart ? &fragments_.back() : nullptr;
            // Adjoining words and blanks of one format become one run. The height test also keeps
            // a word from joining the lower part of a stack before it, which carries the same
            // format.
            if (last && last->format == t.format && last->height == h && last->origin.y == origin.y &&
                std::abs(last->origin.x + last->width - origin.x) < 1e-9) {
                last->text += t.text;
                last->width += item.width;
            } else {
                fragments_.push_back({t.text, t.format, origin, h, item.width});
            }
        }
    }
}

} // namespace cad
