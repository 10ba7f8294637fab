#pragma once

#include <string>
#include <vector>

// What the menu file and the toolbar file share: their lines (the system's
// code page, or UTF-8 after a byte-order mark), comments and the four
// bracketed fields.
class MenuFileLines {
public:
    // False when the file cannot be read.
    static bool Read(const std::wstring& path, std::vector<std::wstring>& lines);
    // Trims the line at both ends and cuts a "//" comment off; true when
    // nothing is left to read (empty, or a "***" or "//" line).
    static bool IsSkippedLine(std::wstring& line);
    // The text between the first '[' and the first ']', split at every ','
    // with empty pieces kept, each trimmed of blanks; false without both
    // brackets.
    static bool Fields(const std::wstring& line, std::vector<std::wstring>& fields);
    static std::wstring Trim(const std::wstring& text, const wchar_t* blanks);
};
