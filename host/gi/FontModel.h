#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>

namespace cad {

// Character classes of the text metrics; every character of a class has the
// same advance in a given font model.
enum class CharClass { space, digit, upper, lower, narrow, wide, punctuation, fullWidth, control };

// A deterministic stand-in for a font: advances and ink extents per character
// class as fractions of the text height, so that measured layouts never
// depend on the fonts installed. Shape fonts (txt.shx, simplex.shx ...) and
// TrueType typefaces (Arial, 宋体 ...) each map to one of four models.
class CAD_API FontModel {
public:
    enum class Kind { shape, trueType };

    // The model for a style's font file and TrueType typeface: a typeface
    // wins; a file with a TrueType extension or a typeface's name is
    // TrueType; any other name is a shape font, and an unknown shape font
    // gets the txt model, as a substituted font would.
    static const FontModel& forFonts(std::wstring_view fileName, std::wstring_view typeface = {});
    // Whether the name (with or without folder and extension) is a shape or
    // big font the host knows.
    static bool isKnownShapeFont(std::wstring_view fileName);
    static CharClass classify(char32_t c);

    const wchar_t* name() const { return name_; }
    Kind kind() const { return kind_; }
    // Pen advance of a character.
    double advance(char32_t c) const;
    // Whether the character leaves ink (spaces and controls do not).
    static bool hasInk(char32_t c);
    // Ink starts this far after the pen position and ends this far before
    // the next pen position.
    double leftBearing() const { return leftBearing_; }
    double rightBearing() const { return rightBearing_; }
    // Depth of the character below the baseline (g j p q y), >= 0.
    double descent(char32_t c) const;
    // Top of the ink above the baseline.
    double ascent() const { return 1.0; }

    // Advances per class in the order space, digit, upper, lower, narrow,
    // wide, punctuation, full width.
    struct Widths {
        double space, digit, upper, lower, narrow, wide, punctuation, fullWidth;
    };
    constexpr FontModel(const wchar_t* name, Kind kind, Widths widths, double leftBearing, double rightBearing,
                        double descender)
        : name_(name), kind_(kind), widths_(widths), leftBearing_(leftBearing), rightBearing_(rightBearing),
          descender_(descender)
    {
    }

private:
    const wchar_t* name_;
    Kind kind_;
    Widths widths_;
    double leftBearing_;
    double rightBearing_;
    double descender_;
};

} // namespace cad
