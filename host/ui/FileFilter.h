#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>
#include <vector>

namespace cad {

// The filter text of file dialogs: descriptions and patterns separated by
// vertical bars, ending with two of them:
// "数据库备份文件(*.bak)|*.bak|所有文件(*.*)|*.*||". Patterns of one entry are
// separated by ';'.
class CAD_API FileFilter {
public:
    struct Entry {
        std::wstring description;
        std::vector<std::wstring> patterns;
    };

    // Pairs in order; a trailing description without patterns is dropped.
    static std::vector<Entry> parse(std::wstring_view filter);
    // Whether a file name matches a pattern ("*.dwg", "*.*", "a?c.txt"),
    // ignoring case.
    static bool matches(std::wstring_view pattern, std::wstring_view fileName);
    static bool matches(const Entry& entry, std::wstring_view fileName);
};

} // namespace cad
