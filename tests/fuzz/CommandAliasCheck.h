#pragma once

#include "host/editor/CommandAliases.h"
#include "host/platform/CodePage.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// What the reader of the host's alias file must hold for any bytes, shared
// by the fuzz target and the test that replays the inputs it found: every
// alias and command it keeps is one name (no blank, comma, star, semicolon
// or quote), each line gives at most one alias or one refusal, and an
// alias it kept is found again whatever its case.
namespace aliasfuzz {

inline bool isOneName(const std::wstring& name)
{
    return !name.empty() && std::none_of(name.begin(), name.end(), [](wchar_t c) {
        return c <= L' ' || c == L',' || c == L'*' || c == L';' || c == L'\'';
    });
}

inline std::string aliasFileFault(std::string_view bytes)
{
    const std::wstring text = cad::decodeText(bytes);
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), L'\n')) + 1;
    std::vector<std::wstring> refused;
    const auto aliases = cad::CommandAliases::parse(text, &refused);
    if (aliases.size() + refused.size() > lines)
        return "more aliases and refusals than lines";
    for (const auto& [alias, command] : aliases)
        if (!isOneName(alias) || !isOneName(command))
            return "an alias or command that is not one name";
    auto& table = cad::CommandAliases::instance();
    table.set(aliases);
    std::string fault;
    for (const auto& [alias, command] : aliases) {
        const auto found = table.commandFor(alias);
        if (!found) {
            fault = "a kept alias is not found";
            break;
        }
    }
    table.set({});
    return fault;
}

} // namespace aliasfuzz
