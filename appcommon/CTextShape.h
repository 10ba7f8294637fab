#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

// The shape of a whole text as a sequence of character sets, each taken once,
// at most once, at least once or any number of times ("[0-9]+[.]?[0-9]*").
// Matching follows every way through the sequence at once, one character at
// a time: its cost is the text's length times the sequence's, however the
// text is made, and it never fails for a text being long.
class CTextShape {
public:
    enum class Repeat { once, optional, oneOrMore, anyNumber };
    struct Part {
        // The characters the part takes; "0-9" in it stands for the range.
        std::wstring_view chars;
        Repeat repeat = Repeat::once;
    };

    CTextShape(std::initializer_list<Part> parts);

    bool Matches(std::wstring_view text) const;

private:
    // One set: taken once or not at all (skippable), once or any number of
    // times (loops).
    struct Step {
        std::wstring_view chars;
        bool skippable = false;
        bool loops = false;
    };

    static bool SetHolds(std::wstring_view chars, wchar_t c);

    // The steps reachable from the active ones without taking a character.
    void AddSkippedSteps(std::vector<bool>& active) const;

    std::vector<Step> m_steps;
};
