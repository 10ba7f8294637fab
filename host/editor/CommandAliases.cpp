/*
 * Turns lines of the form "ALIAS,*COMMAND" into upper-cased pairs and looks up the command a typed
 * alias stands for. load empties the shared list first and fills it only once the file's bytes are
 * in hand; parse does the splitting and hands the lines it rejects back to load, which writes them
 * to standard error. commandFor searches whatever load or set stored last.
 */
#include "host/editor/CommandAliases.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"
#include "host/platform/TrustedFile.h"

#include <filesystem>
#include <iostream>
#include <optional>

namespace cad {

namespace {

// An alias file holds a few hundred short lines.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The result is a view into the caller's text and lives no longer than it. A carriage return
// counts as blank, so lines ending in CR LF lose their CR here.
std::wstring_view withoutBlanks(std::wstring_view text)
{
    const size_t first = text.find_first_not_of(L" \t\r");
    if (first == std::wstring_view::npos)
        return {};
    const size_t last = text.find_last_not_of(L" \t\r");
    return text.substr(first, last - first + 1);
}

bool isName(std::wstring_view name)
{
    if (name.empty())
        return false;
    for (wchar_t c : name)
        if (c <= L' ' || c == L',' || c == L'*' || c == L';' || c == L'\'')
            return false;
    return true;
}

} // namespace

const wchar_t* const CommandAliases::kFileName = L"HostCommandAlias.txt";

CommandAliases& CommandAliases::instance()
{
    static CommandAliases aliases;
    return aliases;
}

std::vector<std::pair<std::wstring, std::wstring>> CommandAliases::parse(std::wstring_view text,
                                                                         std::vector<std::wstring>* refused)
{
    std::vector<std::pair<std::wstring, std::wstring>> aliases;
    int number = 0;
    while (!text.empty()) {
        // The last line may have no line break: substr then takes the whole rest, and the prefix
        // removed is all of it, which ends the loop.
        const size_t end = text.find(L'\n');
        const std::wstring_view line = withoutBlanks(text.substr(0, end));
        text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == L';')
            continue;
        // " l , *line " is split into "l" and "*line" and stored as L and LINE. Without a comma
        // the command stays empty, so the line counts as not starred and is refused.
        const size_t comma = line.find(L',');
        const std::wstring_view alias = withoutBlanks(line.substr(0, comma));
        std::wstring_view command = comma == std::wstring_view::npos ? std::wstring_view() : withoutBlanks(line.substr(comma + 1));
        const bool starred = !command.empty() && command.front() == L'*';
        if (starred)
            command.remove_prefix(1);
        if (!starred || !isName(alias) || !isName(command)) {
            if (refused)
                refused->push_back(L"line " + std::to_wstring(number) + L": " + std::wstring(line));
            continue;
        }
        aliases.emplace_back(toUpper(std::wstring(alias)), toUpper(std::wstring(command)));
    }
    return aliases;
}

bool CommandAliases::load(const std::wstring& path)
{
    aliases_.clear();
    const std::filesystem::path file = fsPath(resolvePath(path));
    std::error_code ec;
    // A missing file gives false without a message. The error code keeps exists from throwing.
    if (!std::filesystem::exists(file, ec))
        return false;
    // An alias decides which command a typed name runs: only a file no one
    // else can change does.
    std::wstring reason;
    const std::optional<TrustedFile> trusted = TrustedFile::open(file, reason);
    std::string bytes;
    if (trusted && !trusted->read(bytes, kMaxFileBytes))
        reason = L"it cannot be read or is far too long";
    if (!reason.empty()) {
        std::cerr << "cadhost: the alias file " << toUtf8(path) << " is not read: " << toUtf8(reason) << "\n";
        return false;
    }
    std::vector<std::wstring> refused;
    aliases_ = parse(decodeText(bytes), &refused);
    for (const auto& line : refused)
        std::cerr << "cadhost: " << toUtf8(path) << ", " << toUtf8(line) << ": not ALIAS,*COMMAND\n";
    return true;
}

std::optional<std::wstring> CommandAliases::commandFor(std::wstring_view alias) const
{
    // The first match in file order wins: after "C,*CIRCLE" a later "C,*COPY" is never reached.
    for (const auto& [name, command] : aliases_)
        if (equalsNoCase(name, alias))
            return command;
    return std::nullopt;
}

} // namespace cad
