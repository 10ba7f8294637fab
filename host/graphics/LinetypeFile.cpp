/*
 * Turns linetype definition text into LinetypeDefinition objects, line by line. parse pairs a "*"
 * header with the next line that is neither blank nor a comment, and parsePattern splits that line
 * into fields: a number becomes a new dash, a bracketed element is stored on the dash before it.
 * The helpers report bad input by returning false; parse then drops the whole definition and notes
 * the line number, so a half-read pattern never reaches a caller. read puts file loading and
 * decoding in front of parse.
 */
#include "host/graphics/LinetypeFile.h"

#include "host/geometry/Tol.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <sstream>

namespace cad {

namespace {

std::wstring trimmedField(std::wstring_view s)
{
    const auto b = s.find_first_not_of(L" \t\r\n");
    if (b == std::wstring_view::npos)
        return std::wstring();
    const auto e = s.find_last_not_of(L" \t\r\n");
    return std::wstring(s.substr(b, e - b + 1));
}

// The whole trimmed text must be a number: wcstod has to stop at the terminator, so "0.5" passes
// and "0.5x" fails. The isfinite test refuses "inf", "nan" and values that overflow.
bool toNumber(const std::wstring& text, double& value)
{
    const std::wstring t = trimmedField(text);
    if (t.empty())
        return false;
    wchar_t* end = nullptr;
    value = std::wcstod(t.c_str(), &end);
    return end && *end == 0 && std::isfinite(value);
}

// Splits at commas outside brackets and quotes.
std::vector<std::wstring> splitFields(std::wstring_view line)
{
    // Starts with one empty field, so an empty line gives one field, not none. For
    // A,.5,-.2,["A,B",STD,S=.1],-.3 the result has five fields, because the commas inside the
    // brackets stay in the fourth.
    std::vector<std::wstring> fields(1);
    int depth = 0;
    bool quoted = false;
    for (wchar_t c : line) {
        if (c == L'"')
            quoted = !quoted;
        else if (!quoted && c == L'[')
            ++depth;
        else if (!quoted && c == L']')
            --depth;
        if (c == L',' && depth == 0 && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// An angle with an optional unit suffix: d degrees (the default), r radians, g grads.
bool toAngle(std::wstring text, double& radians)
{
    text = trimmedField(text);
    // Without a suffix the text counts as degrees. "90", "90d" and "100g" all give about 1.5708;
    // "1.5708r" is taken as it is. The suffix is cut off first because toNumber refuses trailing
    // letters.
    double factor = kPi / 180.0;
    if (!text.empty()) {
        const wchar_t unit = static_cast<wchar_t>(std::towlower(text.back()));
        if (unit == L'r' || unit == L'd' || unit == L'g') {
            factor = unit == L'r' ? 1.0 : unit == L'g' ? kPi / 200.0 : kPi / 180.0;
            text.pop_back();
        }
    }
    double v = 0.0;
    if (!toNumber(text, v))
        return false;
    radians = v * factor;
    return true;
}

// A bracketed text or shape element applied to a dash.
bool parseElement(const std::wstring& element, LinetypeFileDash& dash)
{
    // The caller has checked both brackets, so the element holds at least two characters and the
    // length cannot wrap below zero.
    const std::vector<std::wstring> parts = splitFields(element.substr(1, element.size() - 2));
    if (parts.size() < 2)
        return false;
    const std::wstring first = trimmedField(parts[0]);
    // Quotes around the first part tell a text element from a shape; the second part is then a
    // style name or a shape file.
    if (first.size() >= 2 && first.front() == L'"' && first.back() == L'"') {
        dash.text = first.substr(1, first.size() - 2);
        dash.styleName = trimmedField(parts[1]);
    } else {
        dash.shapeName = first;
        dash.shapeFile = trimmedField(parts[1]);
    }
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::wstring p = trimmedField(parts[i]);
        const auto eq = p.find(L'=');
        if (eq == std::wstring::npos)
            return false;
        // Just the first letter of the key counts, in either case. p cannot be empty here, since
        // it contains '='.
        const wchar_t key = static_cast<wchar_t>(std::towupper(p[0]));
        const std::wstring value = p.substr(eq + 1);
        bool ok = false;
        switch (key) {
        case L'S': ok = toNumber(value, dash.scale); break;
        case L'R': ok = toAngle(value, dash.rotation); break;
        case L'A':
            ok = toAngle(value, dash.rotation);
            dash.absoluteRotation = true;
            break;
        case L'X': ok = toNumber(value, dash.offset.x); break;
        case L'Y': ok = toNumber(value, dash.offset.y); break;
        default: ok = false; break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool parsePattern(const std::wstring& line, LinetypeDefinition& def)
{
    const std::vector<std::wstring> fields = splitFields(line);
    if (fields.empty() || !equalsNoCase(trimmedField(fields[0]), L"A"))
        return false;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::wstring f = trimmedField(fields[i]);
        // An empty field is accepted in last place only; one between two commas fails in toNumber.
        if (f.empty() && i + 1 == fields.size())
            break; // "A," of a continuous linetype
        if (!f.empty() && f.front() == L'[' && f.back() == L']') {
            // An element needs a dash to ride on, so one placed directly after "A" makes the line
            // invalid.
            if (def.dashes.empty() || !parseElement(f, def.dashes.back()))
                return false;
            continue;
        }
        LinetypeFileDash dash;
        if (!toNumber(f, dash.length))
            return false;
        def.dashes.push_back(dash);
    }
    return true;
}

} // namespace

double LinetypeDefinition::patternLength() const
{
    // Blanks are stored as negative lengths, hence the absolute values: 0.5, -0.25, 0, -0.25 add
    // up to 1.0.
    double total = 0.0;
    for (const LinetypeFileDash& d : dashes)
        total += std::fabs(d.length);
    return total;
}

LinetypeFile LinetypeFile::parse(const std::wstring& content)
{
    LinetypeFile file;
    std::wistringstream in(content);
    std::wstring line;
    // Points at the definition still waiting for its pattern line, which is the last in
    // definitions_. It is set again after each push_back, because growth of the vector moves the
    // elements.
    LinetypeDefinition* open = nullptr;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::wstring t = trimmedField(line);
        if (t.empty() || t[0] == L';')
            continue;
        if (t[0] == L'*') {
            const auto comma = t.find(L',');
            LinetypeDefinition def;
            // For "*DASHED,text" the comma is at index 7, so 6 characters after the star form the
            // name. Further commas belong to the description.
            def.name = trimmedField(t.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1));
            if (comma != std::wstring::npos)
                def.description = trimmedField(t.substr(comma + 1));
            file.definitions_.push_back(def);
            open = &file.definitions_.back();
            if (def.name.empty()) {
                file.badLines_.push_back(number);
                file.definitions_.pop_back();
                open = nullptr;
            }
            continue;
        }
        // A pattern line with no header waiting is reported as bad and removes nothing. If a
        // header is waiting, its definition is the last one, so pop_back removes the right one.
        if (!open || !parsePattern(t, *open)) {
            file.badLines_.push_back(number);
            if (open)
                file.definitions_.pop_back();
        }
        open = nullptr;
    }
    return file;
}

Status LinetypeFile::read(const std::wstring& path, LinetypeFile& file)
{
    std::string bytes;
    if (!readInputFile(fsPath(path), bytes, inputLimit::text))
        return Status::fileNotFound;
    // The caller's object is replaced only once the file has been read; on failure it keeps its
    // contents.
    file = parse(decodeText(bytes));
    return Status::ok;
}

const LinetypeDefinition* LinetypeFile::find(const std::wstring& name) const
{
    // The first of several equal names wins. The pointer leads into definitions_, so it is valid
    // only while this object lives unchanged.
    for (const LinetypeDefinition& d : definitions_)
        if (equalsNoCase(d.name, name))
            return &d;
    return nullptr;
}

} // namespace cad
