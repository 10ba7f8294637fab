#pragma once

#include <filesystem>
#include <string>

// Stages the files of a source folder into a folder of the application
// folder. The 8-bit text files the modules read and write in the system
// code page (.ini, .dat, .mnu, .ltb, .txt) are kept as UTF-8 in the
// repository and staged in GBK with CR LF line ends and no byte-order mark;
// other files are copied as they are. A text that GBK cannot hold stops the
// generator with the file's name.
class TextFileStager {
public:
    static bool isEightBitText(const std::filesystem::path& file);
    // GBK with CR LF of UTF-8 text with LF or CR LF line ends.
    static std::string toGbkLines(const std::string& utf8, const std::string& fileName);
    static void writeGbkText(const std::filesystem::path& target, const std::wstring& text);

    // One file, converted or copied by its extension.
    static void stageFile(const std::filesystem::path& source, const std::filesystem::path& target);
    // Every file directly in the source folder (not its sub-folders).
    static void stageFolder(const std::filesystem::path& source, const std::filesystem::path& target);
};
