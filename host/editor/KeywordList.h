#pragma once

#include "host/CadApi.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// The keywords a prompt accepts, written as the system writes them: local
// names separated by blanks, optionally followed by "_" and the global names
// in the same order ("Yes No _ Yes No"). A keyword is typed in full or as
// its capital letters ("SWiso": "SW", "eXit": "x"); case does not matter
// (docs/scripts.md, prompts). A leading "_" asks for the global names, a
// leading "-" is ignored.
class CAD_API KeywordList {
public:
    KeywordList() = default;
    explicit KeywordList(std::wstring_view spec);

    bool empty() const { return local_.empty(); }
    const std::vector<std::wstring>& localNames() const { return local_; }
    const std::vector<std::wstring>& globalNames() const { return global_; }

    // The keyword the input names: its global name when the list has global
    // names, else its local name. Nothing when no keyword matches.
    std::optional<std::wstring> match(std::wstring_view input) const;

    // Whether the input names the keyword (see the class comment).
    static bool matches(std::wstring_view keyword, std::wstring_view input);

private:
    static std::optional<size_t> find(const std::vector<std::wstring>& names, std::wstring_view input);

    std::vector<std::wstring> local_;
    std::vector<std::wstring> global_;
};

} // namespace cad
