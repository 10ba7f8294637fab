#pragma once

#include <string>

// Sheet file names taken from drawing texts, attributes and layout names:
// they stay in the source drawing's folder whatever the text holds.
class CSheetFileName {
public:
    // Separators, ':*?"<>|' and control characters become '_', leading and
    // trailing dots and blanks go; empty when nothing is left.
    static std::wstring Clean(const std::wstring& name);
    // folder + the cleaned name + ".dwg", or folder + fallback + ".dwg" when
    // the name cleans to nothing. The folder ends with a separator.
    static std::wstring InFolder(const std::wstring& folder, const std::wstring& name, const std::wstring& fallback);
    // Splits a drawing path into its folder (ending with one '\') and its
    // title (the file name without a trailing ".dwg" or ".dxf", case kept).
    // The name proposed for a file made from a drawing: its path from the
    // first separator on (the drive left out) without its last four
    // characters, or the whole name when it has no separator, then the
    // suffix.
    static std::wstring ProposedName(const std::wstring& drawingPath, const std::wstring& suffix);
    static void SplitSourcePath(const std::wstring& path, std::wstring& folder, std::wstring& title);
};
