/*
 * Splits a filter text into entries of a description and its patterns, and tests file names
 * against them without regard to case.
 */
#include "host/ui/FileFilter.h"

#include "host/platform/Path.h"
#include "host/ui/UiText.h"

#include <cwctype>

namespace cad {

std::vector<FileFilter::Entry> FileFilter::parse(std::wstring_view filter)
{
    std::vector<std::wstring> parts = UiText::split(filter, L'|');
    std::vector<Entry> entries;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // An empty pair ends the list; anything after it is not read.
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        Entry e;
        e.description = parts[i];
        for (const auto& p : UiText::split(parts[i + 1], L';'))
            if (const std::wstring t = UiText::trim(p); !t.empty())
                e.patterns.push_back(t);
        entries.push_back(std::move(e));
    }
    return entries;
}

bool FileFilter::matches(std::wstring_view pattern, std::wstring_view name)
{
    // matchesWildcard takes the name first, the reverse of this method's own order.
    return matchesWildcard(name, pattern, [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
}

bool FileFilter::matches(const Entry& entry, std::wstring_view fileName)
{
    // One matching pattern is enough; an entry without patterns matches nothing.
    for (const auto& p : entry.patterns)
        if (matches(p, fileName))
            return true;
    return false;
}

} // namespace cad
