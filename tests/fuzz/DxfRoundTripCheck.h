#pragma once

#include "host/database/Database.h"
#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfFileWriter.h"
#include "host/dxf/DxfTokenizer.h"
#include "host/editor/Views.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What reading any bytes as a drawing file must hold, shared by the fuzz
// target and the test that replays the inputs it found.
namespace dxffuzz {

inline std::string narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The line where two texts first differ, for the message.
inline std::size_t firstDifferingLine(std::string_view a, std::string_view b)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        line += a[i] == '\n';
    return line;
}

// What SAVE works out before it writes (the drawing's extents in the
// header), then the file it writes.
inline bool save(cad::Database& db, std::string& text, std::string& fault)
{
    if (const cad::Extents3d extents = cad::Views::drawingExtents(&db); !extents.isEmpty()) {
        db.setExtmin(extents.minPoint());
        db.setExtmax(extents.maxPoint());
    }
    cad::DxfFileWriter writer(db);
    if (writer.write(text) == cad::Status::ok)
        return true;
    fault = "the drawing read cannot be saved: " + narrow(writer.errorMessage());
    return false;
}

inline std::string_view trimmedLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line;
}

// The first reference of a saved file (an id group: 330-369, 390-399,
// 480-481) to a handle that no record of the file has, "" when there is
// none. Read line by line on its own, apart from the reader and the writer.
inline std::string danglingReference(std::string_view saved)
{
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < saved.size();) {
        const std::size_t end = std::min(saved.find('\n', pos), saved.size());
        lines.push_back(trimmedLine(saved.substr(pos, end - pos)));
        pos = end + 1;
    }
    std::set<std::string_view> handles;
    std::vector<std::pair<int, std::string_view>> references;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        int code = 0;
        std::from_chars(lines[i].data(), lines[i].data() + lines[i].size(), code);
        const std::string_view value = lines[i + 1];
        if ((code == 5 || code == 105) && (i == 0 || lines[i - 1] != "$HANDSEED"))
            handles.insert(value);
        const bool isId = (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481;
        if (isId && value != "0")
            references.emplace_back(code, value);
    }
    for (const auto& [code, handle] : references)
        if (!handles.count(handle))
            return "group " + std::to_string(code) + " points to " + std::string(handle) + ", which the file lacks";
    return std::string();
}

// "" when the two ways of finding the sections (by their ENDSEC lines and
// the header's handle seed, and by a pass over every group) give the same
// refusal or the same drawing, saved.
inline std::string searchFault(std::string_view bytes, cad::Status status, const std::wstring& message,
                               const std::string& saved)
{
    cad::Database db(false, true);
    cad::DxfFileReader reader(db, cad::DxfFileReader::SectionSearch::everyGroup);
    if (reader.read(bytes) != status || reader.errorMessage() != message)
        return "the pass over every group reads otherwise: \"" + narrow(reader.errorMessage()) + "\" against \"" +
               narrow(message) + "\"";
    std::string fault, sure;
    if (status == cad::Status::ok && (!save(db, sure, fault) || sure != saved))
        return fault.empty() ? "the pass over every group gives another drawing (line " +
                                   std::to_string(firstDifferingLine(sure, saved)) + " of the saved file)"
                             : fault;
    return std::string();
}

// "" when the bytes hold: a file that is refused says where and why; a
// drawing that opens saves (as SAVE does) to a file whose references all
// point to its records, and that file opens again and saves to the same
// text.
inline std::string fileFault(std::string_view bytes)
{
    cad::Database first(false, true);
    cad::DxfFileReader reader(first);
    if (reader.read(bytes) != cad::Status::ok) {
        const std::wstring& message = reader.errorMessage();
        const bool placed = message.starts_with(L"line ") || message.starts_with(L"byte ");
        if (!placed)
            return "a refusal that does not say where: " + narrow(message);
        return searchFault(bytes, cad::Status::dxfReadAborted, message, std::string());
    }
    std::string fault, saved, savedAgain;
    if (!save(first, saved, fault))
        return fault;
    if (std::string differs = searchFault(bytes, cad::Status::ok, std::wstring(), saved); !differs.empty())
        return differs;
    if (const std::string dangling = danglingReference(saved); !dangling.empty())
        return "the saved drawing has a reference to nothing: " + dangling;
    cad::Database second(false, true);
    cad::DxfFileReader again(second);
    if (again.read(saved) != cad::Status::ok)
        return "the saved drawing does not open: " + narrow(again.errorMessage());
    if (!save(second, savedAgain, fault))
        return fault;
    if (savedAgain != saved)
        return "saving the drawing read back changes line " + std::to_string(firstDifferingLine(saved, savedAgain));
    return std::string();
}

// The bytes with one record name (the value of a group 0), chosen by the
// bytes, in mixed case ("ENDSEC" becomes "EnDsEc"); empty when no name has
// a letter to change. Readers compare names as written, so such a name is
// another record, which must survive a save as well.
inline std::string mixedCaseTwin(std::string_view bytes)
{
    std::vector<std::string_view> names;
    cad::DxfTokenizer tokenizer(bytes);
    for (cad::DxfRawGroup g; tokenizer.next(g);)
        if (g.code == 0 && std::any_of(g.value.begin(), g.value.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            names.push_back(g.value);
    if (names.empty())
        return std::string();
    const std::string_view name = names[std::hash<std::string_view>{}(bytes) % names.size()];
    std::string twin(bytes);
    const std::size_t at = static_cast<std::size_t>(name.data() - bytes.data());
    for (std::size_t k = 1; k < name.size(); k += 2) {
        const auto c = static_cast<unsigned char>(twin[at + k]);
        twin[at + k] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    }
    return twin != bytes ? twin : std::string();
}

// The property for the bytes and for their twin with a record name in
// mixed case.
inline std::string roundTripFault(std::string_view bytes)
{
    if (std::string fault = fileFault(bytes); !fault.empty())
        return fault;
    const std::string twin = mixedCaseTwin(bytes);
    if (twin.empty())
        return std::string();
    const std::string fault = fileFault(twin);
    return fault.empty() ? fault : "with a record name in mixed case: " + fault;
}

} // namespace dxffuzz
