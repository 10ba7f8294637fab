#pragma once

#include "host/CadApi.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _cairo;
struct _cairo_font_face;
struct _cairo_scaled_font;

namespace cad {

// The typefaces the cairo renderers draw characters with: the CJK font the
// host ships with first, then a font of the system for the characters it
// lacks or leaves without ink (its "℃" is an empty glyph). Each character
// takes the first family whose glyph for it has ink; blanks, and characters
// that no family has, take the first.
class CAD_API FontFallback {
public:
    // Families in order of preference.
    explicit FontFallback(const std::vector<std::string>& families);
    ~FontFallback();
    FontFallback(const FontFallback&) = delete;
    FontFallback& operator=(const FontFallback&) = delete;

    // WenQuanYi Micro Hei (fonts-wqy-microhei), then DejaVu Sans
    // (fonts-dejavu-core).
    static FontFallback& standard();

    // The index of the family that draws c.
    std::size_t faceOf(char32_t c);
    _cairo_font_face* face(std::size_t index) const { return faces_[index]; }
    std::size_t faceCount() const { return faces_.size(); }
    // Whether the family's glyph for c has ink (a blank or a missing glyph has none).
    bool hasInk(std::size_t index, char32_t c) const;

    // The advance of a text at the context's font size and options, each
    // character in its family's face.
    double advance(_cairo* cr, std::wstring_view text);
    // Shows a text from the context's current point, each run of
    // characters in its family's face.
    void show(_cairo* cr, std::wstring_view text);

private:
    struct Run {
        std::size_t face;
        std::string utf8;
    };
    std::vector<Run> runsOf(std::wstring_view text);

    std::vector<_cairo_font_face*> faces_;
    // Each face at a size where an inked glyph has a box of whole pixels.
    std::vector<_cairo_scaled_font*> probes_;
    std::unordered_map<char32_t, std::size_t> chosen_;
};

} // namespace cad
