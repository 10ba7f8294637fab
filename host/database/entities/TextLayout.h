#pragma once

#include "host/geometry/Point2d.h"
#include "host/graphics/GiTextStyle.h"

#include <string>
#include <vector>

namespace cad {

// A single-line text string measured with a text style. The control codes
// of single-line texts are interpreted: %%u and %%o switch underline and
// overline on and off, %%c, %%d and %%p stand for the diameter, degree and
// plus-minus signs, %%% for a percent sign and %%nnn for the character with
// that decimal code. The string falls into runs of one underline/overline
// state, each measured raw (codes already replaced).
class CAD_API TextLayout {
public:
    struct Run {
        std::wstring text;
        bool underlined = false;
        bool overlined = false;
        double offset = 0.0; // advance from the start of the string
        double width = 0.0;  // advance width of the run
    };

    TextLayout(const std::wstring& text, const GiTextStyle& style);

    const std::vector<Run>& runs() const { return runs_; }
    // Advance width of the whole string.
    double width() const { return width_; }
    // Glyph box relative to the baseline start (minimum y is negative for
    // descenders); an empty string gives an empty box at the origin.
    const Point2d& boxMin() const { return boxMin_; }
    const Point2d& boxMax() const { return boxMax_; }
    // The characters shown, without control codes.
    std::wstring plainText() const;
    // How far descenders of the style's font reach below the baseline (a
    // positive length), independent of the string.
    static double fontDescent(const GiTextStyle& style);

    // The runs of a string, not yet measured.
    static std::vector<Run> parseControlCodes(const std::wstring& text);

private:
    std::vector<Run> runs_;
    double width_ = 0.0;
    Point2d boxMin_, boxMax_;
};

} // namespace cad
