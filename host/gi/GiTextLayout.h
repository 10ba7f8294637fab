#pragma once

#include "host/geometry/Point2d.h"

#include <string>
#include <string_view>
#include <vector>

namespace cad {

class GiTextStyle;

// One character of a laid-out text, in the text's own coordinates: x along
// the baseline from the insertion point, y up, already scaled by the text
// size, width factor and tracking. The ink box is before obliquing.
struct CAD_API PlacedGlyph {
    char32_t ch = 0;
    Point2d pen;            // where the character cell starts on its baseline
    double advance = 0.0;   // pen movement to the next cell
    double width = 0.0;     // width of the cell (the advance without tracking)
    double inkLeft = 0.0;   // ink x range
    double inkRight = 0.0;
    double bottom = 0.0;    // ink y range (bottom < 0 for descenders)
    double top = 0.0;
    bool ink = false;       // false for spaces
    bool underline = false;
    bool overline = false;
};

// A decoded character with the underline and overline state it is drawn in.
struct CAD_API DecodedChar {
    char32_t ch = 0;
    bool underline = false;
    bool overline = false;
};

// A single-line text laid out with the host's font models (FontModel):
// horizontal text advances along x; vertical text stacks centred cells
// downwards from the insertion point. Every consumer of text geometry
// (extents, hit tests, renderers, explode) uses this one layout.
class CAD_API GiTextLayout {
public:
    struct Stroke {
        Point2d from, to;
    };

    GiTextLayout(const GiTextStyle& style, std::wstring_view text, bool raw = false);

    // The characters a text shows: unless raw, %%c (diameter, U+2205), %%d (degree),
    // %%p (plus/minus), %%% (percent), %%nnn (character code nnn) are
    // replaced and %%u / %%o switch underline / overline, which start as
    // given (the style's underlined and overlined flags).
    static std::vector<DecodedChar> decode(std::wstring_view text, bool raw, bool underline = false,
                                           bool overline = false);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // Width and height of the advance box: the pen travel and the text size
    // (for vertical text the widest cell and the column height).
    Point2d advanceSize() const { return advance_; }
    // The ink box, obliquing and underlines/overlines included; a text
    // without ink gives the zero box at the insertion point.
    void inkBox(Point2d& minPoint, Point2d& maxPoint) const;
    // Underline and overline strokes.
    const std::vector<Stroke>& decorations() const { return decorations_; }
    // x shift per unit of height that obliquing applies to the glyphs.
    double shear() const { return shear_; }
    double textSize() const { return size_; }

private:
    void layOutHorizontal(const std::vector<DecodedChar>& chars, const GiTextStyle& style);
    void layOutVertical(const std::vector<DecodedChar>& chars, const GiTextStyle& style);
    void addDecorations();

    std::vector<PlacedGlyph> glyphs_;
    std::vector<Stroke> decorations_;
    Point2d advance_;
    double shear_ = 0.0;
    double size_ = 0.0;
};

} // namespace cad
