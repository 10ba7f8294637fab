#pragma once

#include "host/CadApi.h"

#include <string>
#include <vector>

namespace cad {

// Character formatting in effect at a point of multiline text contents.
struct MTextFormat {
    std::wstring font;       // font file or typeface (\f, \F); empty: the text style's
    double height = 0.0;     // absolute (\H)
    double widthFactor = 1.0; // \W
    double oblique = 0.0;    // radians (\Q)
    double tracking = 1.0;   // \T
    int colorIndex = -1;     // \C; -1: the entity's colour
    bool underline = false;  // \L \l
    bool overline = false;   // \O \o
    int verticalAlign = 0;   // \A: 0 bottom, 1 centre, 2 top of the line

    bool operator==(const MTextFormat&) const = default;
};

// A piece of multiline text contents: a word (characters that stay
// together), blanks, a stacked pair (\S upper^lower; upper/lower;
// upper#lower;) or a paragraph break (\P).
struct MTextToken {
    enum class Kind { word, space, stack, paragraph };
    Kind kind = Kind::word;
    std::wstring text;      // the word, the blanks, or the upper part of a stack
    std::wstring lower;     // the lower part of a stack
    wchar_t divider = 0;    // '^', '/' or '#'
    bool breakBefore = true; // a line may be broken before this word
    MTextFormat format;
};

// Reads the formatting codes of multiline text: \P paragraph, \~ hard
// blank, \\ \{ \} literal characters, { } format groups, \f \F font, \H
// height (absolute, or relative with x), \W width factor, \Q obliquing, \T
// tracking, \C colour, \L \l \O \o under- and overline, \A alignment, \S
// stacks, \U+XXXX characters; paragraph (\p) and other codes are skipped.
// %%c, %%d, %%p and %%% stand for their characters. Each ideographic
// character is a word of its own, so lines may break between them.
class CAD_API MTextParser {
public:
    static std::vector<MTextToken> parse(const std::wstring& contents, double textHeight);
    // The characters shown, paragraphs separated by line feeds, stacks as
    // upper, divider, lower.
    static std::wstring plainText(const std::vector<MTextToken>& tokens);
};

} // namespace cad
