#pragma once

#include "host/CadApi.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cad {

// The host's short command names, read from the alias file of the
// application folder: one "ALIAS,*COMMAND" a line, ';' starting a comment.
// An alias is tried only after every registered command name, so a module's
// own local name always wins; it names a command the host looks up as
// typed (a leading "_" or "-" is kept).
class CAD_API CommandAliases {
public:
    static const wchar_t* const kFileName;

    static CommandAliases& instance();

    // Replaces the aliases with those of the file; a line that is no alias
    // is reported on standard error (file and line number) and skipped.
    // False when the file cannot be read, or someone else could have
    // changed it (cad::isTrustedFile; standard error says why): no aliases
    // then.
    bool load(const std::wstring& path);
    // The aliases of a text; what is not an alias goes into refused as
    // "line N: text".
    static std::vector<std::pair<std::wstring, std::wstring>> parse(std::wstring_view text,
                                                                    std::vector<std::wstring>* refused = nullptr);
    void set(std::vector<std::pair<std::wstring, std::wstring>> aliases) { aliases_ = std::move(aliases); }

    // The command an alias names (case ignored).
    std::optional<std::wstring> commandFor(std::wstring_view alias) const;
    // Alias and command, in file order.
    const std::vector<std::pair<std::wstring, std::wstring>>& all() const { return aliases_; }

private:
    CommandAliases() = default;
    std::vector<std::pair<std::wstring, std::wstring>> aliases_;
};

} // namespace cad
