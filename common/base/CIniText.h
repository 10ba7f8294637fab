#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>
#include <vector>

// The whole text of an INI file as its lines, with the code page it came
// in: read in one go, changed line by line, written in one go (CR LF line
// ends; UTF-8 with a byte-order mark when it came so or when GBK lacks a
// character, else GBK).
class VRELCOMMONLIB_API CIniText {
public:
    std::vector<std::wstring> lines;
    bool utf8 = false;

    // False when the file is missing or cannot be read; the lines stay empty.
    bool Read(const std::wstring& path);
    bool Write(const std::wstring& path) const;

    // The lines of a text file's content without their ends (LF or CR LF);
    // a line end at the very end starts no further line.
    static std::vector<std::wstring> SplitLines(const std::wstring& text);
};
