#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>
#include <vector>

// Text files line by line, in the system's code page (GBK; UTF-8 files with a
// byte-order mark are read and appended to as UTF-8), and problem reports
// shown to the user.
class VRELCOMMONLIB_API CTextFileUtil {
public:
    CTextFileUtil() = default;
    virtual ~CTextFileUtil();

    // Every line followed by CR LF; appended to the file or replacing it
    // (created when missing). A failed write leaves the file as it was.
    static bool Save(const std::wstring& path, const std::vector<std::wstring>& lines, bool append);
    // The file's non-empty lines, without their line ends; a line longer
    // than 4095 bytes arrives in pieces of at most 4095 bytes (never
    // splitting a character). False, with an empty list, when the file is
    // missing.
    static bool Load(const std::wstring& path, std::vector<std::wstring>& lines);
    // Writes the lines to 错误报告.txt in the application folder and opens it
    // with the shell; nothing for an empty list.
    static void ShowErrorFile(const std::vector<std::wstring>& lines);
};
