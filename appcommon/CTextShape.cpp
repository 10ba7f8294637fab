/*
 * Turns the parts of a shape into steps and tracks the set of positions a text can have reached,
 * so no backtracking is needed. The steps hold views of the character sets, which must outlive the
 * shape, as string literals do.
 */
#include "appcommon/CTextShape.h"

#include <algorithm>

CTextShape::CTextShape(std::initializer_list<Part> parts)
{
    for (const Part& part : parts) {
        switch (part.repeat) {
        case Repeat::once:
            m_steps.push_back({part.chars, false, false});
            break;
        case Repeat::optional:
            m_steps.push_back({part.chars, true, false});
            break;
        case Repeat::oneOrMore:
            // One required step, then a looping one that may be skipped.
            m_steps.push_back({part.chars, false, false});
            m_steps.push_back({part.chars, true, true});
            break;
        case Repeat::anyNumber:
            m_steps.push_back({part.chars, true, true});
            break;
        }
    }
}

bool CTextShape::SetHolds(std::wstring_view chars, wchar_t c)
{
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A "-" at the start or end of the set stands for itself.
        if (i + 2 < chars.size() && chars[i + 1] == L'-') {
            if (chars[i] <= c && c <= chars[i + 2])
                return true;
            i += 2;
        } else if (chars[i] == c) {
            return true;
        }
    }
    return false;
}

void CTextShape::AddSkippedSteps(std::vector<bool>& active) const
{
    // Ascending order lets one pass carry a position across several skippable steps in a row.
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        if (active[i] && m_steps[i].skippable)
            active[i + 1] = true;
}

// active[i]: the text read so far can stand before step i; active.back():
// it can end the shape.
bool CTextShape::Matches(std::wstring_view text) const
{
    std::vector<bool> active(m_steps.size() + 1, false);
    std::vector<bool> next(active.size(), false);
    active[0] = true;
    AddSkippedSteps(active);
    // With "[0-9]+[.]?[0-9]*", "1." ends with the last position active and matches, while "."
    // fails at once.
    for (const wchar_t c : text) {
        std::fill(next.begin(), next.end(), false);
        for (std::size_t i = 0; i < m_steps.size(); ++i)
            if (active[i] && SetHolds(m_steps[i].chars, c))
                next[m_steps[i].loops ? i : i + 1] = true;
        AddSkippedSteps(next);
        if (std::none_of(next.begin(), next.end(), [](bool b) { return b; }))
            return false;
        active.swap(next);
    }
    return active.back();
}
