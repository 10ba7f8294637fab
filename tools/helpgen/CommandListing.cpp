/*
 * Cuts the command listing out of the host's whole output, keeping registrations and aliases in
 * printed order. parse() finds the heading, then reads lines in two states, commands first and
 * aliases once their heading was seen, until a line fits neither.
 */
#include "tools/helpgen/CommandListing.h"

#include "tools/helpgen/AsciiCase.h"

#include <sstream>
#include <stdexcept>

namespace {

const std::string kHeading = "Group / global name / local name";
const std::string kAliasHeading = "Host aliases (";

std::vector<std::string> fields(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

} // namespace

CommandListing CommandListing::parse(const std::string& hostOutput)
{
    const size_t start = hostOutput.find(kHeading);
    if (start == std::string::npos)
        throw std::runtime_error("the host printed no command listing");
    CommandListing listing;
    // Reading starts right behind the heading, so the first line is the rest of the heading's own
    // line; when empty it is passed over.
    std::istringstream in(hostOutput.substr(start + kHeading.size()));
    bool inAliases = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kAliasHeading, 0) == 0) {
            inAliases = true;
            continue;
        }
        const auto words = fields(line);
        // Aliases are indented by two spaces, commands not at all. A command line of two words has
        // no local name. front() is reached only when words were found, so the line is not empty
        // there.
        if (inAliases && line.rfind("  ", 0) == 0 && words.size() == 2)
            listing.hostAliases_.emplace_back(words[0], words[1]);
        else if (!inAliases && (words.size() == 3 || words.size() == 2) && line.front() != ' ')
            listing.commands_.push_back({words[0], words[1], words.size() == 3 ? words[2] : ""}); // "" local name
        else if (!line.empty())
            break; // the command prompt after the listing
    }
    if (listing.commands_.empty())
        throw std::runtime_error("the host's command listing is empty");
    return listing;
}

std::vector<std::string> CommandListing::aliasesOf(const std::string& globalName) const
{
    std::vector<std::string> out;
    for (const auto& [alias, command] : hostAliases_)
        if (AsciiCase::upper(command) == AsciiCase::upper(globalName))
            out.push_back(alias);
    return out;
}
