/*
 * Parses menu files line by line and gathers the places that offer each command. addText() keeps
 * the open menus as a stack of labels: openers push, closing items pop, and an item with a command
 * is filed under its upper-cased name and kind. Later files add to the same index, so placesOf()
 * answers for those added so far.
 */
#include "tools/helpgen/MenuCommandIndex.h"

#include "tools/helpgen/AsciiCase.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

const std::string kSeparator = " \xE2\x80\xBA "; // " › "

std::vector<std::string> itemFields(const std::string& line, size_t open)
{
    // The last bracket ends the item, so a "]" within a field stays part of it.
    const size_t close = line.rfind(']');
    if (close == std::string::npos || close < open)
        return {};
    std::vector<std::string> out;
    std::istringstream in(line.substr(open + 1, close - open - 1));
    // Every comma separates, as there is no quoting. Empty brackets give no fields, and the caller
    // skips such a line.
    for (std::string field; std::getline(in, field, ',');)
        out.push_back(field);
    return out;
}

std::string joined(const std::vector<std::string>& path)
{
    std::string out;
    for (const auto& part : path)
        out += (out.empty() ? "" : kSeparator) + part;
    return out;
}

// "_InsertDevice" and "._InsertDevice" name the global InsertDevice.
std::string commandOf(std::string field)
{
    while (!field.empty() && (field.front() == '_' || field.front() == '.'))
        field.erase(0, 1);
    return field;
}

} // namespace

void MenuCommandIndex::addFile(const std::filesystem::path& file, const std::string& kind)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the menu file " + file.string());
    addText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), kind);
}

void MenuCommandIndex::addText(const std::string& text, const std::string& kind)
{
    std::istringstream in(text);
    std::vector<std::string> path; // the top menu, then the open sub-menus
    for (std::string line; std::getline(in, line);) {
        // The file is read in binary, so CRLF line ends keep their "\r"; left on, it would stop
        // "[--]" from matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("***", 0) == 0 || line == "[--]")
            continue;
        const bool top = line.rfind("**[", 0) == 0;
        const size_t open = line.find('[');
        if (open == std::string::npos || (!top && open != 0))
            continue;
        auto fields = itemFields(line, open);
        if (fields.empty())
            continue;
        std::string label = fields[0];
        if (top) {
            // Replaces the whole path, so a sub-menu left open in the previous menu does not carry
            // over.
            path = {label};
            continue;
        }
        const bool opens = label.rfind("->", 0) == 0;
        const bool closes = label.rfind("<-", 0) == 0;
        if (opens || closes)
            label.erase(0, 2);
        if (opens) {
            path.push_back(label);
            continue;
        }
        const std::string command = fields.size() > 1 ? commandOf(fields[1]) : "";
        if (!command.empty()) {
            auto itemPath = path;
            itemPath.push_back(label);
            places_[AsciiCase::upper(command)][kind].push_back({joined(itemPath), fields.size() > 2 ? fields[2] : ""});
        }
        // Popped only after the item was filed, because the closing item still belongs to its
        // sub-menu: after "**[M]" and "[->S]", "[<-B,_C]" is filed as M › S › B and the path is M
        // again. The top menu itself is never popped.
        if (closes && path.size() > 1)
            path.pop_back();
    }
}

std::map<std::string, std::vector<MenuCommandIndex::Place>> MenuCommandIndex::placesOf(const std::string& globalName) const
{
    const auto found = places_.find(AsciiCase::upper(globalName));
    return found == places_.end() ? std::map<std::string, std::vector<Place>>{} : found->second;
}
