/*
 * Builds the HTML help index as one string. page() walks the registrations in listing order, opens
 * a table when the group changes and adds rows through entry(), whose last cell comes from
 * description() and, within it, menuLine(). Introduction paragraphs are HTML already and go in
 * unchanged. The writer keeps references, so the listing, the words and the menu index must
 * outlive it.
 */
#include "tools/helpgen/HelpPageWriter.h"

#include "tools/helpgen/AsciiCase.h"

#include <set>

namespace {

const char* const kStyle = "body{font-family:sans-serif;margin:2em}td,th{padding:2px 12px;vertical-align:top;"
                           "text-align:left}tr:target{background:#ffe9a8}h2{margin-top:1.5em}";

// Takes finished HTML; callers escape plain text first.
std::string cell(const std::string& html) { return "<td>" + html + "</td>"; }

std::string commaList(const std::vector<std::string>& items)
{
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : ", ") + HelpPageWriter::escaped(item);
    return out;
}

// Prompts hold commas and colons of their own.
std::string joinedPrompts(const std::vector<std::string>& prompts)
{
    std::string out;
    for (const auto& prompt : prompts)
        out += (out.empty() ? "" : "; then ") + HelpPageWriter::escaped(prompt);
    return out;
}

} // namespace

HelpPageWriter::HelpPageWriter(const CommandListing& listing, const CommandHelpText& text, const MenuCommandIndex& menus)
    : listing_(listing), text_(text), menus_(menus)
{
}

// Each piece of text must pass through here exactly once: "a<b" becomes "a&lt;b", and a second
// pass would make it "a&amp;lt;b". A single quote is left as it is, so attribute values need
// double quotes, as entry() writes them.
std::string HelpPageWriter::escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string HelpPageWriter::page() const
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>" +
                       escaped(text_.title()) + "</title>\n<style>" + kStyle + "</style></head>\n<body>\n<h1>" +
                       escaped(text_.title()) + "</h1>\n";
    for (const auto& paragraph : text_.introduction())
        html += "<p>" + paragraph + "</p>\n";
    std::set<std::string> anchors;
    std::string group;
    for (const auto& command : listing_.commands()) {
        // The first registration of a name, in whatever case, gets the row, because an id must be
        // unique in the page. Skipping before the group test also means that a group with nothing
        // but repeated names gets no heading and no empty table.
        if (!anchors.insert(AsciiCase::upper(command.globalName)).second)
            continue;
        // Only the previous row's group is compared, so a group that comes back after another one
        // opens a second section. For rows of groups A, A, B a heading is written at the first and
        // the third, and the third closes A's table first.
        if (command.group != group) {
            html += std::string(group.empty() ? "" : "</table>\n") + "<h2>Group " + escaped(command.group) +
                    "</h2>\n<table>\n<tr><th>command</th><th>local name</th><th>aliases</th><th>what it does and "
                    "asks</th></tr>\n";
            group = command.group;
        }
        html += entry(command);
    }
    // Closes the last group's table. One is open, since CommandListing::parse() throws rather than
    // return a listing without commands.
    return html + "</table>\n</body>\n</html>\n";
}

std::string HelpPageWriter::entry(const CommandListing::Registration& first) const
{
    return "<tr id=\"" + escaped(AsciiCase::upper(first.globalName)) + "\">" + cell(escaped(first.globalName)) +
           cell(escaped(first.localName)) + cell(commaList(listing_.aliasesOf(first.globalName))) +
           cell(description(first)) + "</tr>\n";
}

std::string HelpPageWriter::description(const CommandListing::Registration& first) const
{
    const auto words = text_.wordsOf(first.globalName);
    const auto places = menus_.placesOf(first.globalName);
    std::vector<std::string> lines;
    // The command's own words win over the menu's help text, and that over the toolbar's. front()
    // has an element to return because MenuCommandIndex creates a kind only together with its
    // first place.
    if (!words.does.empty())
        lines.push_back(escaped(words.does));
    else if (const auto menu = places.find("menu"); menu != places.end() && !menu->second.front().help.empty())
        lines.push_back(escaped(menu->second.front().help));
    else if (const auto bar = places.find("toolbar"); bar != places.end() && !bar->second.front().help.empty())
        lines.push_back(escaped(bar->second.front().help));
    else
        lines.push_back("a command of group " + escaped(first.group) + " that no menu offers");
    if (!words.asks.empty())
        lines.push_back("Asks: " + joinedPrompts(words.asks));
    if (!words.dialog.empty())
        lines.push_back("Dialog: " + escaped(words.dialog));
    if (const std::string menu = menuLine(first.globalName); !menu.empty())
        lines.push_back(menu);
    // Entries are told apart by address, so `first` must be an element of listing_.commands()
    // itself; a copy would be listed as another registration of its own name.
    for (const auto& other : listing_.commands())
        if (&other != &first && AsciiCase::upper(other.globalName) == AsciiCase::upper(first.globalName))
            lines.push_back("Also registered by group " + escaped(other.group) + " as " + escaped(other.globalName) +
                            " (local name " + escaped(other.localName) + ")");
    std::string out;
    for (const auto& line : lines)
        out += (out.empty() ? "" : "<br>") + line;
    return out;
}

std::string HelpPageWriter::menuLine(const std::string& globalName) const
{
    std::string out;
    // Two menu places and one toolbar place give "In the menu: A › B, A › C; toolbar: T › B". The
    // paths are escaped by commaList(), so description() adds the line as it is, or leaves it out
    // when empty.
    for (const auto& [kind, places] : menus_.placesOf(globalName)) {
        std::vector<std::string> paths;
        for (const auto& place : places)
            paths.push_back(place.path);
        out += (out.empty() ? "" : "; ") + kind + ": " + commaList(paths);
    }
    return out.empty() ? out : "In the " + out;
}
