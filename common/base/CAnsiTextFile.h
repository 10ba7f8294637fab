#pragma once

#include <cstdint>
#include <string>

// Whole text files in the system's code page (GBK). Files that start with a
// UTF-8 byte-order mark are read as UTF-8 and stay UTF-8 when written; a
// text holding a character GBK lacks is written as UTF-8 with a mark, so
// nothing turns into '?'. A file is read only up to the most its kind may
// hold (cad::inputLimit), and refused past it. Writes go through
// cad::AtomicFile. Used inside the library only.
class CAnsiTextFile {
public:
    static bool ReadBytes(const std::wstring& path, std::string& bytes, std::uint64_t maxBytes);
    static bool WriteBytes(const std::wstring& path, const std::string& bytes);

    // The file's text, and whether it is UTF-8; false when it cannot be read
    // or holds more than maxBytes.
    static bool Read(const std::wstring& path, std::wstring& text, bool& utf8, std::uint64_t maxBytes);
    static bool Write(const std::wstring& path, const std::wstring& text, bool utf8);

    // The text's bytes without a mark: GBK, or UTF-8 when utf8 is set or
    // needed (utf8 then turns true).
    static std::string Encode(const std::wstring& text, bool& utf8);
    static const std::string& Utf8Bom();
};
