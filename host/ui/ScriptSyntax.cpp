/*
 * Reads the written forms of script lines and keeps no state between calls. line decides whether
 * raw text is a comment, a literal or an ordinary line; bracket then takes directives apart, and
 * the parse functions read single arguments. isUiEvent and endsAnswers build on these to sort
 * lines for their callers without consuming them.
 */
#include "host/ui/ScriptSyntax.h"

#include "host/platform/TextCase.h"
#include "host/ui/Keys.h"
#include "host/ui/UiText.h"

#include <cwctype>

namespace cad {

namespace {

// Entries must be in lower case, because bracket lowers the tag before it is compared. "end" and
// "resume" are left out; endsAnswers knows those.
const wchar_t* const kEventTags[] = {L"dialog", L"message", L"file", L"folder", L"color",
                                     L"menu", L"toolbar", L"pane", L"panel"};

} // namespace

std::optional<ScriptSyntax::Bracket> ScriptSyntax::bracket(const ScriptLine& line)
{
    if (!line.isBracketed())
        return std::nullopt;
    // The first ']' closes the bracket, so an argument cannot hold one. "[Dialog 200] x" gives tag
    // "dialog", argument "200" and rest "x".
    const size_t close = line.text.find(L']');
    if (close == std::wstring::npos)
        return std::nullopt;
    // The text starts with '[', so close is at least 1 and close - 1 cannot wrap around.
    const std::wstring inside = UiText::trim(std::wstring_view(line.text).substr(1, close - 1));
    const size_t blank = inside.find_first_of(L" \t");
    Bracket b;
    b.tag = toLower(inside.substr(0, blank));
    b.argument = blank == std::wstring::npos ? L"" : UiText::trim(std::wstring_view(inside).substr(blank));
    b.rest = UiText::trim(std::wstring_view(line.text).substr(close + 1));
    return b;
}

std::optional<ScriptLine> ScriptSyntax::line(const std::wstring& raw, int number)
{
    // Blanks may stand before ';' but not before the literal mark: "  'x" is an ordinary line with
    // the text "'x". A blank line is no comment; it gives an empty answer.
    const size_t first = raw.find_first_not_of(L" \t");
    if (first != std::wstring::npos && raw[first] == L';')
        return std::nullopt;
    if (!raw.empty() && raw.front() == L'\'')
        return ScriptLine{raw.substr(1), true, number};
    return ScriptLine{UiText::trim(raw), false, number};
}

std::vector<std::wstring> ScriptSyntax::words(std::wstring_view text)
{
    std::vector<std::wstring> out;
    std::wstring current;
    for (wchar_t c : text) {
        if (c == L' ' || c == L'\t') {
            if (!current.empty())
                out.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is emptied before the next word.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        out.push_back(current);
    return out;
}

// relative is set even when the parse fails, point only on success. "@10,5" gives relative true
// and the point (10, 5, 0).
bool ScriptSyntax::parsePoint(std::wstring_view text, Point3d& point, bool& relative)
{
    std::wstring t = UiText::trim(text);
    relative = !t.empty() && t.front() == L'@';
    if (relative)
        t.erase(0, 1);
    const auto parts = UiText::split(t, L',');
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    double v[3] = {0, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i)
        if (!UiText::toDouble(parts[i], v[i]))
            return false;
    point = Point3d(v[0], v[1], v[2]);
    return true;
}

bool ScriptSyntax::parseCell(std::wstring_view text, int& row, int& col)
{
    const auto parts = UiText::split(text, L',');
    if (parts.size() != 2)
        return false;
    // The fallback -1 makes an unreadable number fail the same test as a negative one. With two
    // parts, row and col are overwritten even when the result is false.
    row = UiText::toInt(parts[0], -1);
    col = UiText::toInt(parts[1], -1);
    return row >= 0 && col >= 0;
}

bool ScriptSyntax::parseOnOff(std::wstring_view text, bool& on)
{
    // The comma expression stores the value and then returns true; on keeps its old value when no
    // word matches.
    for (const wchar_t* yes : {L"on", L"1", L"yes", L"true"})
        if (UiText::equalsNoCase(text, yes))
            return on = true, true;
    for (const wchar_t* no : {L"off", L"0", L"no", L"false"})
        if (UiText::equalsNoCase(text, no))
            return on = false, true;
    return false;
}

bool ScriptSyntax::parseHandle(std::wstring_view text, std::wstring& handle)
{
    // A lone '#' is refused, since a handle needs at least one digit.
    if (text.size() < 2 || text.front() != L'#')
        return false;
    for (wchar_t c : text.substr(1))
        if (!std::iswxdigit(c))
            return false;
    handle = std::wstring(text.substr(1));
    return true;
}

bool ScriptSyntax::isUiEvent(const ScriptLine& line)
{
    if (const auto b = bracket(line)) {
        for (const wchar_t* tag : kEventTags)
            if (b->tag == tag)
                return true;
        return false;
    }
    // bracket gives nothing for a literal line, so literals reach this point and are turned away
    // here.
    if (line.literal)
        return false;
    const auto w = words(line.text);
    if (w.size() != 2)
        return false;
    const std::wstring verb = toLower(w[0]);
    Point3d p;
    bool relative = false;
    std::wstring handle;
    // Only absolute points count: "hover 3,4" is an event, "hover @3,4" is not.
    if (verb == L"hover")
        return parsePoint(w[1], p, relative) && !relative;
    if (verb == L"key")
        return Keys::code(w[1]) != 0;
    if (verb == L"dblclick")
        return parseHandle(w[1], handle);
    // "wait 0" is accepted; an unreadable number falls back to -1 and is not.
    if (verb == L"wait")
        return UiText::toInt(w[1], -1) >= 0;
    return false;
}

bool ScriptSyntax::endsAnswers(const ScriptLine& line)
{
    const auto b = bracket(line);
    return b && (b->tag == L"end" || b->tag == L"resume");
}

} // namespace cad
