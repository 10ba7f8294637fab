#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

// A reading of a record of BIM rows (docs/bim.md) of the tests' own, apart
// from the one the export uses: per database id, its rows as the work they
// were written for (empty for none), table and key. The two must agree on
// every input.
namespace bimrowsfuzz {

using Row = std::tuple<std::string, std::string, std::string>;
using Record = std::map<std::string, std::set<Row>>;

inline std::optional<Record> parse(std::string_view bytes)
{
    Record record;
    std::set<Row>* rows = nullptr;
    bool header = true;
    while (!bytes.empty()) {
        std::string_view line = bytes.substr(0, bytes.find('\n'));
        bytes.remove_prefix(std::min(line.size() + 1, bytes.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (header) {
            if (line != "cadhost-bim-rows 1")
                return std::nullopt;
            header = false;
            continue;
        }
        if (line.empty())
            continue;
        for (const unsigned char c : line)
            if (c < 0x20 && c != '\t')
                return std::nullopt;
        if (line.starts_with("database ")) {
            const std::string_view id = line.substr(9);
            if (id.empty() || id.find_first_of(" \t") != std::string_view::npos)
                return std::nullopt;
            rows = &record[std::string(id)];
            continue;
        }
        std::string_view work;
        if (line.starts_with("work ")) {
            const std::size_t end = line.find('\t');
            if (end == std::string_view::npos)
                return std::nullopt;
            work = line.substr(5, end - 5);
            if (work.empty() || work.find(' ') != std::string_view::npos)
                return std::nullopt;
            line.remove_prefix(end + 1);
        }
        const std::size_t tab = line.find('\t');
        if (!rows || tab == 0 || tab == std::string_view::npos || line.substr(0, tab).find(' ') != std::string_view::npos)
            return std::nullopt;
        rows->emplace(std::string(work), std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
    if (header)
        return std::nullopt;
    return record;
}

} // namespace bimrowsfuzz
